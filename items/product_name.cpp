/*
 * Defines the session thread's product name with its starting value.
 */
#include "items/product_name.h"

thread_local krv::FixedString<30> GNAME{"Korvale"};

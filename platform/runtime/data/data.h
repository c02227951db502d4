#pragma once
// The data runtime: files over one SQLite database per company data folder, views,
// transactions, the thread's data session and the binary file driver.
#include "platform/runtime/data/data_session.h"
#include "platform/runtime/data/dos_file.h"
#include "platform/runtime/data/file.h"
#include "platform/runtime/data/file_decl.h"
#include "platform/runtime/data/transaction.h"
#include "platform/runtime/data/view.h"

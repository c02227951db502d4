// Stands in for the serial number history until it is built: answers Cancelled.
#include "items/view_serial_history.h"

#include "platform/classlib/levels.h"

void ViewSerialHistory() {
    krv::globalRequest() = 0;
    krv::globalResponse() = krv::toByte(krv::Response::Cancelled);
}

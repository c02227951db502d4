#pragma once
// The data runtime: files over one SQLite database per company data folder, the order of
// their text keys, views, transactions, the thread's data session, blobs kept by number,
// the database's backup and the binary file driver.
#include "platform/runtime/data/blob_store.h"
#include "platform/runtime/data/data_session.h"
#include "platform/runtime/data/database_backup.h"
#include "platform/runtime/data/dos_file.h"
#include "platform/runtime/data/file.h"
#include "platform/runtime/data/file_decl.h"
#include "platform/runtime/data/key_order.h"
#include "platform/runtime/data/transaction.h"
#include "platform/runtime/data/view.h"

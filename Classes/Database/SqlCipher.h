#pragma once
// The SQLite API of the page-encrypting build. The key calls are declared only when the
// codec is announced, so every user of the database includes this header, never sqlite3.h.
#ifndef SQLITE_HAS_CODEC
#define SQLITE_HAS_CODEC 1
#endif
#include <sqlcipher/sqlite3.h>

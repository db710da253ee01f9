#pragma once
#include <QString>
#include <functional>

// Runs fn as a user who may read the file at path but not write it, as an operator meets a
// read-only kx6.db: the file made read-only and, when the tests run as root (who writes any
// file), fn run with the effective user nobody, the file's folder open to every user meanwhile.
// What fn opened stays as it was opened (a database connection stays read-only); the file stays
// read-only.
void asUserWhoCannotWrite(const QString& path, const std::function<void()>& fn);

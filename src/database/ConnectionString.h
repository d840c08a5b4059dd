#pragma once

#include <QString>

namespace kelvane {

// The text every connection is opened with: the provider part stays as the program has always
// written it, and "Data Source=" names the chosen file (empty until one is chosen).
QString ConnectionString(const QString& databasePath);

// The file a connection text names; empty when it names none.
QString dataSourceOf(const QString& connectionString);

// A server's address, scheme://user:password@host..., taken apart before any text is built from
// it: the address without its password, and the password as written there (percent-encoded).
struct AddressAndPassword {
  QString address;
  QString password;
};
AddressAndPassword withoutPassword(const QString& address);

}  // namespace kelvane

#pragma once

#include <QString>

namespace data
{

// A backup copy ready to be signed in on. A copy of this program's version is
// read as it is. One an earlier build made is read through a working copy of
// it upgraded to this version, so that its rows mean on every road what the
// main store's mean (results stored with the decimal point read as the
// thousands' one, for one); the backup file itself is never written. A copy of
// a newer program, or one whose upgrade fails, is refused with `mensaje`.
struct RespaldoPreparado {
    QString archivo; // the file to open read-only; empty when refused
    QString mensaje; // why it was refused
    int versionGuardada = 0;
};

namespace Respaldo
{

// `archivo` is the backup copy's absolute path. The working copies live in a
// private temporary folder of this process, removed when it ends.
RespaldoPreparado preparar(const QString &archivo);

// Removes the working-copy folders a program killed while signed in on a
// backup left in the temporary folder (this account's, whose process is
// gone). Returns how many went.
int barrerCopiasHuerfanas();

} // namespace Respaldo
} // namespace data

#pragma once

#include "data/ArchivosRecuperacion.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

namespace data
{

// Every copy names the entry it is of on its last line ("[ENT]¶<identity>¶",
// before the closing empty line), and a stored entry keeps that identity in
// the main store (`DocumentosIdentidad`), written in the transaction that
// stores it: one entry is stored once, and a copy of an entry stored already
// is known as such, whatever stopped the program before its copies went.
namespace Recuperacion
{

// The tag of the line that names a copy's entry.
inline constexpr const char *kEtiquetaEntrada = "[ENT]";
// The identities nuevaIdentidad() draws: 32 hexadecimal digits.
inline constexpr int kLargoIdentidad = 32;

// A new entry's identity, drawn at random.
QString nuevaIdentidad();
// Whether `texto` is an identity as nuevaIdentidad() draws it.
bool esIdentidad(const QString &texto);
// The identity a copy's text names on its last line before the closing empty
// line; "" when that line names none (a copy written before copies named
// their entry, or not by this program).
QString identidadEnBytes(QByteArrayView bytes);
// The same read from the end of the file at `ruta`, whatever its size; ""
// also when it cannot be read.
QString identidadDe(const QString &ruta);

// One text file of the folder, read: its name, kind, base, time, header and
// identity. Each is a row of the pending window of its own: what it holds is
// what the person opens and deletes there. A window writes one file under its
// name; another file under that name (one an earlier build wrote beside it,
// or a save killed half-way) may hold other typing, and its time may lie
// (a folder copied back from a backup), so no file stands for another.
struct CopiaEntrada {
    QString nombre;
    Clase clase = Clase::Ninguna;
    QString base;
    QDateTime modificado;
    CabeceraRecuperacion cabecera;
    QString identidad;
    // A temporary save or a store that failed wrote it.
    bool pendiente() const { return clase == Clase::Pendiente; }
};

// A text file of the folder that cannot be read, and why.
struct CopiaIlegible {
    QFileInfo info;
    Clase clase = Clase::Ninguna;
    QString motivo;
};

struct EntradasUsuario {
    // Ordered by their names.
    QVector<CopiaEntrada> copias;
    QVector<CopiaIlegible> ilegibles;
};

// Every copy of `usuario` (line 5, exact) in `carpeta`, from its regular text
// files; the files that cannot be read apart, whoever wrote them.
EntradasUsuario entradasDe(const QString &carpeta, const QString &usuario);
// The copy of `entradas` named `nombre`; null when none is.
const CopiaEntrada *copiaDe(const EntradasUsuario &entradas, const QString &nombre);

// An entry the main store holds: its history number and document number.
struct EntradaGuardada {
    QString noHistoria;
    int noDocumento = 0;
};
// Of `identidades`, those the main store at `cadena` holds an entry of, with
// where. `error` says why the store could not be asked (then none is known).
QHash<QString, EntradaGuardada>
entradasGuardadas(const QString &cadena, const QStringList &identidades, QString *error = nullptr);

} // namespace Recuperacion

} // namespace data

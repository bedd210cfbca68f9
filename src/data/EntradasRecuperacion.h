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

// One text file of the folder, read for its row: its name, kind, base, time,
// header and identity.
struct CopiaEntrada {
    QString nombre;
    Clase clase = Clase::Ninguna;
    QString base;
    QDateTime modificado;
    CabeceraRecuperacion cabecera;
    QString identidad;
};

// The copies one window wrote one after another: those under one name (base)
// that name one entry, newest first. They are one row of the pending window,
// taken up, stored or discarded together. A copy that names no entry (an
// earlier build's, or written by hand) is a row alone: nothing says whose
// typing it is. Copies of one entry under other names are rows of their own.
struct EntradaRecuperacion {
    QVector<CopiaEntrada> copias;
    // The copy written last: the row's newest typing.
    const CopiaEntrada &ultima() const { return copias.first(); }
    const QString &base() const { return ultima().base; }
    const QString &identidad() const { return ultima().identidad; }
    // Some copy of it is pending (a temporary save, a store that failed).
    bool pendiente() const;
    bool tiene(const QString &nombre) const;
};

// A text file of the folder that cannot be read, and why.
struct CopiaIlegible {
    QFileInfo info;
    Clase clase = Clase::Ninguna;
    QString motivo;
};

struct EntradasUsuario {
    // Ordered by the name of each row's copy written last.
    QVector<EntradaRecuperacion> entradas;
    QVector<CopiaIlegible> ilegibles;
};

// Every row of `usuario` (line 5, exact) in `carpeta`, from its regular text
// files; the files that cannot be read apart, whoever wrote them.
EntradasUsuario entradasDe(const QString &carpeta, const QString &usuario);
// The row of `entradas` holding the copy named `nombre`; null when none does.
const EntradaRecuperacion *entradaCon(const EntradasUsuario &entradas, const QString &nombre);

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

#pragma once

#include "data/ArchivosRecuperacion.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

namespace data
{

// The copies of one entry as one set. Every copy names the entry it is of on
// its last line ("[ENT]¶<identity>¶", before the closing empty line), and a
// stored entry keeps that identity in the main store (`DocumentosIdentidad`),
// written in the transaction that stores it: from that commit on every copy
// of the entry is known as one of a stored entry, whatever stopped the
// program before its copies went.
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

// Gives the copy at `ruta`, which names no entry, the line that names entry
// `identidad`, before its closing empty line, in its own encoding; every
// other byte and its time of writing stay as they were. False, with `error`,
// when it cannot be written, already names an entry, or does not end as a
// copy does (its last line empty).
bool marcarIdentidad(const QString &ruta, const QString &identidad, QString *error = nullptr);

// One text file of the folder, read for its set: its name, kind, base, time,
// header and identity.
struct CopiaEntrada {
    QString nombre;
    Clase clase = Clase::Ninguna;
    QString base;
    QDateTime modificado;
    CabeceraRecuperacion cabecera;
    QString identidad;
    // Set aside (esApartada): an entry of its own.
    bool apartada = false;
};

// The copies of one entry: those that name the same identity, and those of
// one base (a base is an entry's, as the writer draws it; a copy written
// before copies named their entry is of its base's entry), newest first. A
// copy set aside is never joined: it is an entry alone, which holds what no
// other copy holds.
struct EntradaRecuperacion {
    QVector<CopiaEntrada> copias;
    // The copy written last: the entry's newest typing.
    const CopiaEntrada &ultima() const { return copias.first(); }
    // A copy set aside, alone: what it holds is in no store, whatever
    // identity it names, and the person has to deal with it.
    bool apartada() const { return copias.size() == 1 && copias.first().apartada; }
    // Some copy of it is pending (a temporary save, a store that failed), or
    // it is a copy set aside.
    bool pendiente() const;
    QStringList bases() const;
    QStringList identidades() const;
    bool tiene(const QString &nombre) const;
};

// A text file of the folder that cannot be read, and why.
struct CopiaIlegible {
    QFileInfo info;
    Clase clase = Clase::Ninguna;
    QString motivo;
};

struct EntradasUsuario {
    // Ordered by the name of each entry's copy written last.
    QVector<EntradaRecuperacion> entradas;
    QVector<CopiaIlegible> ilegibles;
};

// Every entry of `usuario` (line 5, exact) in `carpeta`, from its regular text
// files, one entry per set; the files that cannot be read apart, whoever wrote
// them.
EntradasUsuario entradasDe(const QString &carpeta, const QString &usuario);
// The entry of `entradas` holding the copy named `nombre`; null when none does.
const EntradaRecuperacion *entradaCon(const EntradasUsuario &entradas, const QString &nombre);
// The entry of `entradas` with identity `identidad` or a copy of base `base`,
// a copy set aside never.
const EntradaRecuperacion *entradaDe(const EntradasUsuario &entradas, const QString &identidad,
                                     const QString &base);

// The entry of `usuario` the copy named `archivo` is of, read anew from
// `carpeta` (none for a file that cannot be read, another account's or not
// there), and in `bases` the bases its copies lie under, the file's own first.
EntradaRecuperacion entradaDelArchivo(const QString &carpeta, const QString &usuario,
                                      const QString &archivo, QStringList *bases);

// An entry the main store holds: its history number and document number.
struct EntradaGuardada {
    QString noHistoria;
    int noDocumento = 0;
};
// Of `identidades`, those the main store at `cadena` holds an entry of, with
// where. `error` says why the store could not be asked (then none is known).
QHash<QString, EntradaGuardada>
entradasGuardadas(const QString &cadena, const QStringList &identidades, QString *error = nullptr);
// The first of `e`'s identities the store holds, if any; never for a copy
// set aside, which holds what the store did not take.
bool guardadaEn(const QHash<QString, EntradaGuardada> &guardadas, const EntradaRecuperacion &e,
                EntradaGuardada *donde = nullptr);

// Whether retirarBase() takes copies set aside too: only where the person
// chose to delete them.
enum class Apartadas { Quedan, Elegidas };
// Whether the copy at a path may go with its entry (editor::LugarCopias);
// an empty one lets every copy go.
using Retirable = std::function<bool(const QString &ruta)>;
// Deletes the copies of `e` under `base`: those that name no entry first, so
// that whatever stops it midway leaves a copy that names the entry or none;
// then the base's pictures, once no text file of the base is left. Regular
// files only; a copy set aside (as it is now, whatever it was when `e` was
// read) only with Apartadas::Elegidas; a copy `retirable` refuses is set
// aside instead. Returns how many text files went.
int retirarBase(const QString &carpeta, const EntradaRecuperacion &e, const QString &base,
                Apartadas apartadas = Apartadas::Quedan, const Retirable &retirable = {});
// retirarBase() for every base of `e` that `tomar` holds for this program
// (a base another running program holds is left to it); `soltar` lets each
// go. Returns how many text files went.
int retirar(const QString &carpeta, const EntradaRecuperacion &e,
            const std::function<bool(const QString &base)> &tomar,
            const std::function<void(const QString &base)> &soltar,
            const Retirable &retirable = {});
// The sign-in's sweep: retires every entry of `usuario` the main store at
// `cadena` already holds (a store stopped between its commit and the removal
// of the entry's copies leaves them), each base only while no other running
// program holds it, each copy only as `retirable` allows. Returns how many
// text files went.
int retirarGuardadas(const QString &carpeta, const QString &usuario, const QString &cadena,
                     const Retirable &retirable = {});

} // namespace Recuperacion

} // namespace data

#pragma once

#include "data/LecturaArchivo.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace data
{

// The one codec for the text files and datagrams of the program family:
// Windows-1252 with CR LF, read back with a BOM/UTF-8/Windows-1252 guess.
namespace Texto
{

// The bounds of a quote: a name or a title (a field, a structure, a template,
// a patient, a file name, a setting's word), and a value or a line (a field's
// value, a line of a file).
inline constexpr int kCitaNombre = 80;
inline constexpr int kCitaValor = 200;
// A text from outside (a file, the store, a datagram) as a message quotes it:
// on one line (a line break or a tab is a blank; any other control character,
// or a mark that turns text back to front, the replacement character U+FFFD),
// its first `largo` characters and "…" when it is longer, whole otherwise. A
// character is what the reader sees as one: a letter with its accents, an
// emoji of several code points, is never cut in two. Only the start of the
// text is read, so a text of millions of characters costs what a short one
// does.
QString recortado(const QString &texto, int largo = kCitaNombre);

// A reason (ours or the store's) as a sentence of a message: trimmed, ending
// with its own mark (".", "!", "?", "…") or a period added; "" stays "".
QString oracion(const QString &motivo);

// True when every character of the text has a Windows-1252 byte.
bool cabeEn1252(const QString &texto, QChar *primerCaracterAjeno = nullptr);
// Encodes to Windows-1252; characters that don't fit become '?'.
QByteArray a1252(const QString &texto);
QString de1252(QByteArrayView bytes);
// BOM -> UTF-8 or UTF-16 (little or big endian) as the mark says; valid
// UTF-8 -> UTF-8; otherwise Windows-1252. UTF-16 is read only by its mark:
// without one a file is never taken for it.
QString decodificar(const QByteArray &bytes);
// Why `bytes` are no text a settings file holds, in words that follow "the
// file <name>": "está vacío", bytes no text has (a binary file), an
// encoding this codec does not read; "" when decodificar() reads them as
// text.
QString motivoNoTexto(const QByteArray &bytes);
// The same verdict for a file whose values may hold any character the
// program writes (a template's field values): only what cannot be read as
// text at all (empty, nulls, an encoding not read, bytes of no character)
// is refused; control characters are taken.
QString motivoIlegible(const QByteArray &bytes);

// Line breaks inside a value travel as "{ENTER}" in line-based files.
QString codificarSaltos(const QString &valor);
QString decodificarSaltos(const QString &valor);

// Splits a file's text into lines (CR LF or LF); a last empty line is dropped.
QStringList lineas(const QString &texto);

enum class Respaldo {
    Rechazar, // files other programs read: refuse a character outside Windows-1252
    Utf8      // per-user files: fall back to UTF-8 with a BOM for the whole file
};

struct Resultado {
    bool ok = false;
    QString error; // a message for the user, in the program's own words
};

// Writes the lines, each followed by CR LF, whole or not at all (as
// escribirBytes). With
// `permisosPrivados` the file is created 0600.
Resultado escribirLineas(const QString &ruta, const QStringList &lineas, Respaldo respaldo,
                         bool permisosPrivados = false);
// The lines leerLineas gives back from the file escribirLineas writes for
// `lineas`: a line break inside a line splits it, and so on. Empty when
// escribirLineas would refuse them.
QStringList releidas(const QStringList &lineas, Respaldo respaldo);
// Reads the lines of a text file of at most Lectura::kTexto, checked as
// data::Lectura opens it; false, with `error` saying why, when it cannot.
bool leerLineas(const QString &ruta, QStringList &lineas, QString *error = nullptr,
                Lectura::Enlace enlace = Lectura::Enlace::Seguir);

// Writes bytes through data::EscrituraArchivo: whole, or the old file stays.
Resultado escribirBytes(const QString &ruta, const QByteArray &bytes,
                        bool permisosPrivados = false);

} // namespace Texto

// File names built from data (history numbers, user names, template names):
// refused when they could leave their folder.
namespace NombreArchivo
{
// "" when acceptable, otherwise the message to show.
QString validar(const QString &nombre);
// The part of a file name that a history number gives, one way back: each
// character `validar` refuses, the dots of ".." and of a dot alone between
// blanks, blanks that are all there is, half of a surrogate pair (no file
// name can hold it) and a "%" before a code (so that the code can be undone)
// become "%" and the character's two hex digits, or "%u" and four past
// ASCII. Anything else stays, so a name that passed stays byte for byte what
// other programs of the family compute. The result passes `validar` and is a
// name the file system keeps as it is whenever `parte` is not empty.
QString codificar(const QString &parte);
// The inverse of `codificar`: every "%u" and four hex digits, and every "%"
// and two hex digits, is that character.
QString decodificar(const QString &nombre);
// Joins folder and name and checks that the result stays inside the folder;
// "" when the name is refused.
QString dentroDe(const QString &carpeta, const QString &nombre);
// Whether `nombre` can be a file's name in `carpeta`: its bytes, as the
// system writes a name, no more than the folder's file system takes in one
// name (255 where it cannot be asked), and the whole path no longer than the
// system takes. A longer name could be neither written nor found.
bool cabe(const QString &carpeta, const QString &nombre);

// What of a path is longer than the system takes: nothing, its last name, a
// folder's name on the way, or the whole path. Measured in the bytes the
// system writes, against what the file system of the nearest folder that
// exists says (255 and PATH_MAX where it cannot be asked).
struct LargoRuta {
    enum Parte { Cabe, Nombre, Carpeta, Ruta };
    Parte parte = Cabe;
    qsizetype bytes = 0;  // of the part that is too long
    qsizetype maximo = 0; // what the system takes there
    QString carpeta;      // the folder's name, when that is the part
    // "" when it fits; else why, to follow "No se pudo ... el archivo X: ".
    QString motivo() const;
};
// `reservaNombre`: bytes the caller adds to the last name for a file of its
// own beside it (a database's "-journal").
LargoRuta medirRuta(const QString &ruta, qsizetype reservaNombre = 0);
// medirRuta() for many names of one folder: its file system is asked once.
class MedidaCarpeta
{
public:
    explicit MedidaCarpeta(const QString &carpeta);
    // What medirRuta() says of `nombre` (a name, no folder in it) in the folder.
    LargoRuta medir(const QString &nombre, qsizetype reservaNombre = 0) const;

private:
    QString m_carpeta; // absolute and clean
    long m_largoNombre = 255;
    long m_largoRuta = 0;
    LargoRuta m_carpetaLarga; // a folder's name on the way too long, if any
};
} // namespace NombreArchivo

} // namespace data

#pragma once

#include "data/ArchivosRecuperacion.h"
#include "data/EntradasRecuperacion.h"
#include "structures/GuardarEstructura.h"
#include "structures/TipoCampo.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace editor
{

// One field line: the field's name and its value as text.
struct CampoRecuperacion {
    QString nombre;
    QString valor;
    // The length of a value too long for any field, whatever its line breaks;
    // such a value is not kept (0 for one that is).
    qsizetype largoDeMas = 0;
};

// A document record: the code on its "[DOC]" line and its field lines.
struct DocumentoRecuperacion {
    QString estructura;
    QVector<CampoRecuperacion> campos;
};

struct PrescripcionRecuperacion {
    QString nombre;
    QString texto; // line breaks as they are (CR LF or LF)
    // As CampoRecuperacion::largoDeMas: the text of a line too long for any
    // prescription is not kept.
    qsizetype largoDeMas = 0;
};

// A picture line: the picture's name and its file's base, "<base>-IMGS-<nn>"
// (with "-<k>" after it when the picture was written anew beside the old one).
struct ImagenRecuperacion {
    QString nombre;
    QString parte;
};

// What a recovery file holds: the header, then the documents, prescriptions
// and pictures in that order, and last the entry it is of.
struct ContenidoRecuperacion {
    data::CabeceraRecuperacion cabecera;
    QVector<DocumentoRecuperacion> documentos;
    QVector<PrescripcionRecuperacion> prescripciones;
    QVector<ImagenRecuperacion> imagenes;
    // The prescription lines past kPrescripcionesMaximo, left out unread.
    int prescripcionesFuera = 0;
    // The entry the copy is of (data::Recuperacion::nuevaIdentidad), on the
    // file's last line; "" for a copy that names none.
    QString identidad;
};

// The text of a recovery file, line by line. Every line is written ended by
// CR LF; a file always ends with an empty line, because a reader takes a line
// only when it is not empty and the file does not end right after it.
namespace ArchivoRecuperacion
{

inline constexpr QChar kSeparador = QChar(0xB6); // "¶"

// An entry holds one document and the Add menu offers no other; a file with
// more records than a documents list can hold was written by nothing.
inline constexpr int kDocumentosMaximo = 255;
// The prescriptions an entry holds (documents::PanelPrescripciones::kMaximo);
// the lines past them are counted, not read.
inline constexpr int kPrescripcionesMaximo = 255;
// The largest text file the writer makes (it refuses a larger copy), so a
// larger file was written by nothing and is not read.
inline constexpr qint64 kTamanoMaximo = 64 * 1024 * 1024;
// The line breaks ("{ENTER}") a copy's values may hold together. Each one
// becomes a line of a long-text box, which costs time and memory far beyond
// its seven bytes; the writer refuses a copy with more, so a file with more
// was written by nothing and is not taken up.
inline constexpr int kSaltosMaximo = 50000;
// The field lines of one document record: a page has at most one line per
// field of its structure, and a structure holds at most kMaximoCampos fields,
// so a record with more was written by nothing and the file is not taken up.
inline constexpr int kLineasRegistroMaximo = structures::kMaximoCampos;
// A value this long in the file holds more than structures::kLargoTextoMaximo
// characters even were it all line breaks ("{ENTER}", seven for one).
inline constexpr qsizetype kValorArchivoMaximo = 7 * qsizetype(structures::kLargoTextoMaximo);

// The lines of `c`, the closing empty line included.
QStringList lineas(const ContenidoRecuperacion &c);
// "" when `lineas` hold at most kSaltosMaximo line breaks, otherwise why the
// copy is refused.
QString saltosDeMas(const QStringList &lineas);
// "" when every document record of `c` has at most kLineasRegistroMaximo
// field lines, otherwise why the copy is refused.
QString lineasDeMas(const ContenidoRecuperacion &c);
// Reads the lines of a file (as data::Texto splits them). False, with `error`
// saying why in words for the user, for fewer than five lines, a header line
// no writer makes, more than kDocumentosMaximo document records, a record of
// more than kLineasRegistroMaximo field lines or more than kSaltosMaximo line
// breaks.
// A field named twice in one record is held once, where it came first, with
// the later value. Prescription lines past kPrescripcionesMaximo are counted in
// `prescripcionesFuera` and left out. Picture lines whose file part is not one the writer makes
// (numeroImagen), or whose number is not above that of the picture before them as the writer
// writes them (a repeated picture), are left out and named in `rechazadas`.
bool leer(const QStringList &lineas, const QString &base, ContenidoRecuperacion *c, QString *error,
          QStringList *rechazadas = nullptr);
// The same from a file; `base` is its name without the extension. A file
// larger than kTamanoMaximo is refused unread, and so is one with a null byte
// (UTF-16 among them); the text after the first empty body line, which no
// reader takes, is not split. `error` names the file only where the system
// could not open or read it: the caller knows which file it gave.
bool leerArchivo(const QString &ruta, ContenidoRecuperacion *c, QString *error,
                 QStringList *rechazadas = nullptr);
// The number n of a picture's file part as the writer makes it for base
// `base` (data::Recuperacion::esImagenPropia): "<base>-IMGS-<nn>" or
// "<base>-IMGS-<nn>-<k>"; 0 for any other text.
int numeroImagen(const QString &parte, const QString &base);
// The base of a recovery text file's name (data::Recuperacion::clasificar:
// "x.zuvkxdr", "x.zuvkxdrauto" and "x.ZUVKXDR" give "x"); any other name as it is.
QString baseDe(const QString &nombreArchivo);

} // namespace ArchivoRecuperacion

} // namespace editor

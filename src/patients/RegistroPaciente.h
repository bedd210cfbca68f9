#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVector>

// The row of `Pacientes` as the patient form writes and reads it: the write
// rule of each column, the follow-up log lines and the photo name. Pure
// functions, so that each rule is checked without a form or a store.
namespace patients
{

// Write rules, by their letters.
enum class Regla {
    U, // trimmed, upper case; NULL when empty
    P, // trimmed, each word capitalised; NULL when empty
    T, // trimmed; NULL when empty
    E, // trimmed, lower case; NULL when empty
    A, // unchanged (a picked display text); NULL when empty
    C, // the residence city's code, unchanged; NULL when empty
    N, // capitalised, not trimmed, never NULL
    D, // a date; NULL for "" or the placeholder "dd/mm/aaaa"
    O, // first letter upper case, the rest lower (insert: NULL when blank)
    R, // capitalised, not trimmed; NULL when empty
    Q, // trimmed, capitalised; NULL only when the text itself is empty
};

// The placeholder of an empty birth date.
inline constexpr const char *kFechaVacia = "dd/mm/aaaa";

// Typed or pasted text without its control characters (a NUL cuts a
// statement on some stores); line breaks and tabs stay.
QString sinControles(const QString &texto);

// The value a rule writes for a text (control characters dropped): a QString, a QDate, or a null
// QVariant for NULL. `insercion` tells rule O's two readings apart.
QVariant valorEscrito(Regla regla, const QString &texto, bool insercion = true);

// Rule I: the photo's name, or NULL when the photo item's tag is empty.
QVariant nombreFotoEscrito(const QString &tagFoto, const QString &noHistoria);
// The photo file's name of a history number as column 1 writes it (the
// number as data::NombreArchivo::codificar gives it).
QString nombreFoto(const QString &noHistoria);

// A stored value as an item shows it: "" for NULL, a date in the short form.
QString textoLeido(const QVariant &valor);

// One follow-up log line: the moment in short date and long time,
// " - KX - Crear - " (or " - KX - Guardar - ") and the user.
QString lineaSeguimiento(bool crear, const QDateTime &momento, const QString &usuario);

// A pasted text as an item stores it: control characters go. In a one-line
// item a line break or tab becomes one blank (so "Calle 1\nApto 2" keeps its
// words apart); the two note items keep their line breaks and tabs.
QString sinControles(const QString &texto, bool variasLineas);

// The form's items as the store needs them: text items 1 to 16, list items 1
// to 20 (index 0 unused), the tag of list item 8, the header and the photo's tag.
struct DatosPaciente {
    QString texto[17];
    QString lista[21];
    QString codigoResidencia;
    QString encabezado;
    QString foto;
};

// One column of `Pacientes` with the value the form gives it.
struct ColumnaEscrita {
    QString columna;
    QVariant valor;
};

// Columns 1 to 39 of the insert, in their order, with their values
// (`RegistroSeguimiento` is the store's: it is added by the statement).
QVector<ColumnaEscrita> columnasInsercion(const DatosPaciente &d);
// The update's columns: the same set, rules 13, 14 and 21 read as on update,
// and `Imagen` only when `conImagen` (the photo changed since it was shown).
QVector<ColumnaEscrita> columnasActualizacion(const DatosPaciente &d, bool conImagen);

} // namespace patients

/*
 * Turns the form's items into column values for the store, and stored values back into text. The
 * table kColumnas ties each column to its source, its item number and a write rule for insert and
 * for update. The function columnas walks that table, cleans each text and hands it to
 * valorEscrito, which applies the rule. The table's order is also the order of the result, from
 * which the repository builds its statements.
 */
#include "patients/RegistroPaciente.h"

#include "core/Regional.h"
#include "core/TextoFecha.h"
#include "data/TextoArchivo.h"

#include <QDate>

namespace patients
{

namespace
{

// Keeps "nothing written" apart from an empty string in the store. Rules that trim first turn
// three blanks into NULL here as well.
QVariant nuloSiVacio(const QString &texto)
{
    return texto.isEmpty() ? QVariant() : QVariant(texto);
}

} // namespace

QString sinControles(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    // Only control characters are tested, so accents and other signs pass. Text from columnas has
    // already been through the two-argument form, and this pass leaves it unchanged; it matters
    // for callers that use valorEscrito directly.
    for (QChar c : texto)
        if (c.category() != QChar::Other_Control || c == '\n' || c == '\r' || c == '\t')
            r.append(c);
    return r;
}

QVariant valorEscrito(Regla regla, const QString &textoEscrito, bool insercion)
{
    // Both forms are kept because the rules differ in which one they test and which one they
    // write. For " ana " rule U gives "ANA", while rule A keeps the outer blanks.
    const QString texto = sinControles(textoEscrito);
    const QString recortado = texto.trimmed();
    switch (regla) {
    case Regla::U:
        return nuloSiVacio(recortado.toUpper());
    case Regla::P:
        return nuloSiVacio(core::nombrePropio(recortado));
    case Regla::T:
        return nuloSiVacio(recortado);
    case Regla::E:
        return nuloSiVacio(recortado.toLower());
    case Regla::A:
    case Regla::C:
        // The untrimmed text is tested, so two blanks are stored as two blanks and not as NULL.
        return nuloSiVacio(texto);
    case Regla::N:
        return core::nombrePropio(texto);
    case Regla::D: {
        if (texto.isEmpty() || texto == QLatin1String(kFechaVacia))
            return QVariant();
        // A text that cannot be read as a date becomes NULL just like an empty one; no error tells
        // the caller.
        const QDate fecha = core::Regional::leerFecha(texto);
        return fecha.isValid() ? QVariant(fecha) : QVariant();
    }
    case Regla::O:
        // Two blanks give NULL on insert, but on update they count as text and go on to be
        // capitalised.
        if (insercion ? recortado.isEmpty() : texto.isEmpty())
            return QVariant();
        return core::funTextoCapitalizar(texto);
    case Regla::R:
        return texto.isEmpty() ? QVariant() : QVariant(core::nombrePropio(texto));
    case Regla::Q:
        // The test looks at the raw text and the value at the trimmed one: two blanks pass as an
        // empty text, where rule P would give NULL.
        return texto.isEmpty() ? QVariant() : QVariant(core::nombrePropio(recortado));
    }
    return QVariant();
}

QString sinControles(const QString &texto, bool variasLineas)
{
    QString r;
    r.reserve(texto.size());
    // Walks by index because a CR must look at the character after it. Control characters that fit
    // no branch are dropped. In one-line text "a \nb" gives "a b", since the blank already there
    // serves for the break.
    for (int i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c.category() != QChar::Other_Control) {
            r += c;
        } else if (variasLineas && (c == QLatin1Char('\n') || c == QLatin1Char('\t'))) {
            r += c;
        } else if (variasLineas && c == QLatin1Char('\r')) {
            // CR LF stays a pair; a lone CR is a line break of its own.
            r += QStringLiteral("\r\n");
            // The LF was written together with its CR; without this skip "\r\n" would come out as
            // "\r\n\n".
            if (i + 1 < texto.size() && texto.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else if (!variasLineas &&
                   (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t'))) {
            // One blank for a run of breaks: "a\r\nb" reads "a b".
            if (!r.endsWith(QLatin1Char(' ')))
                r += QLatin1Char(' ');
        }
    }
    return r;
}

QString nombreFoto(const QString &noHistoria)
{
    // Trimming and upper case match rule U for column 1, so "ab1 " and "AB1" lead to the same file
    // name.
    return data::NombreArchivo::codificar(noHistoria.trimmed().toUpper()) +
           QStringLiteral("DP.mvvdd");
}

QVariant nombreFotoEscrito(const QString &tagFoto, const QString &noHistoria)
{
    // The tag only tells whether there is a photo; its text does not enter the name, which depends
    // on the history number alone.
    return tagFoto.isEmpty() ? QVariant() : QVariant(nombreFoto(noHistoria));
}

QString textoLeido(const QVariant &valor)
{
    // NULL is tested first because a null value can still carry a date type.
    if (valor.isNull() || !valor.isValid())
        return QString();
    const int tipo = valor.typeId();
    if (tipo == QMetaType::QDate || tipo == QMetaType::QDateTime)
        return core::Regional::textoFecha(core::Regional::leerFechaGuardada(valor));
    return valor.toString();
}

// The line has no break of its own; the update puts one in front when it appends to the log.
QString lineaSeguimiento(bool crear, const QDateTime &momento, const QString &usuario)
{
    return core::Format(momento.date(), "Short Date") + QLatin1Char(' ') +
           core::Format(momento.time(), "Long Time") +
           (crear ? QStringLiteral(" - KX - Crear - ") : QStringLiteral(" - KX - Guardar - ")) +
           usuario;
}

namespace
{

// Where a column's value comes from.
enum class Origen { Texto, Lista, Codigo, Encabezado, Foto };

struct Columna {
    const char *nombre;
    Origen origen;
    // Index into DatosPaciente::texto or ::lista, according to the origin. Encabezado, Foto and
    // Codigo read their own fields, so for them the number is not used.
    int item;
    Regla insercion;
    // Differs from the insert rule only for Remitido and Direccion. Ocupacion has rule O in both
    // places and differs through the insercion flag.
    Regla actualizacion;
};

// Columns 1 to 39 in the order of the insert statement.
const Columna kColumnas[] = {
    {"NoHistoria", Origen::Texto, 1, Regla::U, Regla::U},
    {"Identificacion", Origen::Lista, 1, Regla::A, Regla::A},
    {"NoIdentificacion", Origen::Texto, 2, Regla::U, Regla::U},
    {"PrimerNombre", Origen::Texto, 3, Regla::P, Regla::P},
    {"SegundoNombre", Origen::Texto, 4, Regla::P, Regla::P},
    {"PrimerApellido", Origen::Texto, 5, Regla::P, Regla::P},
    {"SegundoApellido", Origen::Texto, 6, Regla::P, Regla::P},
    {"Nombre", Origen::Encabezado, 0, Regla::N, Regla::N},
    {"Genero", Origen::Lista, 2, Regla::A, Regla::A},
    {"EstadoCivil", Origen::Lista, 3, Regla::A, Regla::A},
    {"FechaNacimiento", Origen::Texto, 7, Regla::D, Regla::D},
    {"LugarNacimiento", Origen::Lista, 4, Regla::P, Regla::P},
    {"Ocupacion", Origen::Lista, 5, Regla::O, Regla::O},
    {"Remitido", Origen::Lista, 6, Regla::P, Regla::R},
    {"Contacto", Origen::Lista, 7, Regla::P, Regla::P},
    {"Telefono", Origen::Texto, 8, Regla::T, Regla::T},
    {"TelefonoOficina", Origen::Texto, 9, Regla::T, Regla::T},
    {"TelefonoMovil", Origen::Texto, 10, Regla::T, Regla::T},
    {"TelefonoOtro", Origen::Texto, 11, Regla::T, Regla::T},
    {"CorreoE", Origen::Texto, 12, Regla::E, Regla::E},
    {"Direccion", Origen::Texto, 13, Regla::Q, Regla::P},
    {"LugarResidencia", Origen::Lista, 8, Regla::P, Regla::P},
    {"CodigoResidencia", Origen::Codigo, 8, Regla::C, Regla::C},
    {"Zona", Origen::Lista, 9, Regla::A, Regla::A},
    {"Responsable", Origen::Lista, 10, Regla::P, Regla::P},
    {"ResponsableParentesco", Origen::Lista, 11, Regla::A, Regla::A},
    {"ResponsableTelefono", Origen::Lista, 12, Regla::T, Regla::T},
    {"Acompañante", Origen::Lista, 13, Regla::P, Regla::P},
    {"AcompañanteTelefono", Origen::Lista, 14, Regla::T, Regla::T},
    {"NombreMadre", Origen::Lista, 15, Regla::P, Regla::P},
    {"NombrePadre", Origen::Lista, 16, Regla::P, Regla::P},
    {"Entidad", Origen::Lista, 17, Regla::A, Regla::A},
    {"Vinculacion", Origen::Lista, 18, Regla::A, Regla::A},
    {"NoAfiliacion", Origen::Texto, 14, Regla::U, Regla::U},
    {"EPS", Origen::Lista, 19, Regla::P, Regla::P},
    {"EPSVinculacion", Origen::Lista, 20, Regla::A, Regla::A},
    {"Notas", Origen::Texto, 15, Regla::T, Regla::T},
    {"NotasPrivadas", Origen::Texto, 16, Regla::T, Regla::T},
    {"Imagen", Origen::Foto, 0, Regla::A, Regla::A},
};

// Text items 15 and 16 are the notes, written on several lines.
bool itemDeVariasLineas(const Columna &c)
{
    // The origin must be tested too: list items 15 and 16 are the parents' names, which are
    // one-line texts.
    return c.origen == Origen::Texto && (c.item == 15 || c.item == 16);
}

QVector<ColumnaEscrita> columnas(const DatosPaciente &d, bool insercion, bool conImagen)
{
    QVector<ColumnaEscrita> r;
    for (const Columna &c : kColumnas) {
        const Regla regla = insercion ? c.insercion : c.actualizacion;
        QVariant valor;
        switch (c.origen) {
        case Origen::Texto:
            valor = valorEscrito(regla, sinControles(d.texto[c.item], itemDeVariasLineas(c)),
                                 insercion);
            break;
        case Origen::Lista:
            valor = valorEscrito(regla, sinControles(d.lista[c.item], false), insercion);
            break;
        case Origen::Codigo:
            valor = valorEscrito(regla, sinControles(d.codigoResidencia, false), insercion);
            break;
        case Origen::Encabezado:
            valor = valorEscrito(regla, sinControles(d.encabezado, false), insercion);
            break;
        case Origen::Foto:
            // Skipping the column leaves it out of the update, so the stored photo name stays. A
            // null value here would erase it.
            if (!insercion && !conImagen)
                continue;
            valor = nombreFotoEscrito(d.foto, d.texto[1]);
            break;
        }
        // The names are UTF-8 in the table, and "Acompañante" would be misread as Latin-1.
        r.append({QString::fromUtf8(c.nombre), valor});
    }
    return r;
}

} // namespace

QVector<ColumnaEscrita> columnasInsercion(const DatosPaciente &d)
{
    // Gives 39 columns whatever the photo; the last argument has no effect on an insert.
    return columnas(d, true, true);
}

QVector<ColumnaEscrita> columnasActualizacion(const DatosPaciente &d, bool conImagen)
{
    // Gives 39 columns with the photo and 38 without it.
    return columnas(d, false, conImagen);
}

} // namespace patients

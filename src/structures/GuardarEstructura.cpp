/*
 * Checks a document structure and writes it to the store. guardarEstructura() first runs the
 * checks that need no connection, then in one transaction looks for duplicates, writes the heading
 * row, replaces the field rows and, for a new document, creates its data table. A refusal the user
 * can correct travels as a RechazoGuardado, whose subject and reason form the message, while a
 * store failure travels apart in `error`. buscarRepetido() offers the same duplicate search
 * outside a save.
 */
#include "structures/GuardarEstructura.h"

#include "core/Regional.h"
#include "data/Errores.h"
#include "data/Esquema.h"
#include "data/TextoArchivo.h"
#include "structures/NombreCampo.h"
#include "structures/RevisionLlenado.h"
#include "structures/TablaDatos.h"
#include "structures/TiposCampo.h"

#include <QSet>

#include <cmath>
#include <limits>

namespace structures
{

namespace
{

// A name as a message shows it: trimmed, on one line and cut, whatever the
// value holds.
QString enUnaLinea(const QString &texto)
{
    return data::Texto::recortado(texto.trimmed(), data::Texto::kCitaNombre).trimmed();
}

} // namespace

// Title "Edad" with name "edadCliente" gives "'Edad' (edadCliente)", and a missing title gives
// "sin título (edadCliente)". The name is left out when it equals the title, compared after
// trimming and cutting and with case, so "Edad" and "edad" are both shown.
QString tituloYNombre(const QString &titulo, const QString &nombre)
{
    const QString t = enUnaLinea(titulo);
    const QString n = enUnaLinea(nombre);
    if (t.isEmpty())
        return n.isEmpty() ? QString("sin título ni nombre") : QString("sin título (%1)").arg(n);
    return n.isEmpty() || n == t ? QString("'%1'").arg(t) : QString("'%1' (%2)").arg(t, n);
}

// A refusal without a subject shows its reason alone, with no leading space.
QString RechazoGuardado::texto() const
{
    return sujeto.isEmpty() ? motivo : sujeto + ' ' + motivo;
}

QString RechazoGuardado::mensaje() const
{
    return "¡Upps lo siento!, no se puede guardar el documento: " + texto();
}

QString nombrarCampo(const QString &titulo, const QString &campo)
{
    return "el campo " + tituloYNombre(titulo, campo);
}

QString nombrarCampo(const CampoRegistro &r)
{
    return nombrarCampo(r.Titulo, r.Campo);
}

QString nombrarDocumento(const QString &titulo, const QString &documento)
{
    return "el documento " + tituloYNombre(titulo, documento);
}

RechazoGuardado rechazoCampo(const CampoRegistro &r, const QString &motivo)
{
    return {nombrarCampo(r), motivo};
}

RechazoGuardado rechazoDocumento(const EncabezadoEstructura &e, const QString &motivo)
{
    return {nombrarDocumento(e.Titulo, e.Documento), motivo};
}

RechazoGuardado rechazoNombreRepetido(const CampoRegistro &r)
{
    return rechazoCampo(r, "tiene el mismo nombre que otro campo del documento");
}

// The set must stay in lower case because the name is lowered before the lookup; "DocumentosD" is
// therefore reserved too.
bool nombreDocumentoReservado(const QString &nombre)
{
    static const QSet<QString> reservados = {"documentos", "documentosadjuntos", "documentosc",
                                             "documentosd", "documentosp"};
    return reservados.contains(nombre.toLower());
}

// Accepts only ASCII letters, and digits after the first position: "a1" passes, while "1a", "año"
// and "mi_tabla" do not. The ranges are compared by hand because QChar::isLetter() would also let
// accented letters through. An empty name fails.
bool nombreSimpleValido(const QString &nombre, int largo)
{
    if (nombre.isEmpty() || nombre.size() > largo)
        return false;
    for (int i = 0; i < nombre.size(); ++i) {
        const ushort u = nombre.at(i).unicode();
        const bool letra = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
        const bool digito = u >= '0' && u <= '9';
        if (!letra && !(digito && i > 0))
            return false;
    }
    return true;
}

namespace
{

// Lengths of the field rows' text columns.
constexpr int kLargoTamano = 50;
constexpr int kLargoTitulo = 50;
constexpr int kLargoFormato = 255;

// The sizes a kind offers; null for kinds that choose none.
const QStringList *tamanosDe(const ObjetoCampo &objeto)
{
    const DescriptorCampo *d = objeto.descriptor();
    return d ? d->tamanos() : nullptr;
}

// A position or size as its 20-character column keeps it.
bool geometriaGuardable(float cm)
{
    // NaN and infinity are ruled out before the text is measured. The length counted is that of
    // the rounded text valoresComunes() writes, not that of the float.
    return std::isfinite(cm) && escribirCentimetros(cm).size() <= 20;
}

// A NUL ends a statement's text on some stores; no field value carries one.
bool conNulo(const CampoRegistro &r)
{
    // Covers the texts that valoresCampo() writes; `Datos` and `Tipo` are left out because saving
    // never writes them. A text column added to the row has to be added here too.
    for (const QString *t : {&r.Campo, &r.Titulo, &r.Objeto.codigo(), &r.Tamano, &r.Formato,
                             &r.DatosPREDET, &r.DatosCONFIG})
        if (t->contains(QChar(0)))
            return true;
    return false;
}

} // namespace

// Returns the reason the default does not fit, or an empty text when it fits or there is nothing
// to judge: no known kind, no default, or a column whose kind takes no size.
QString predeterminadoNoCabe(const CampoRegistro &r)
{
    const DescriptorCampo *tipo = r.Objeto.descriptor();
    if (!tipo || r.DatosPREDET.isEmpty())
        return QString();
    if (tipo->columna() == ColumnaDatos::TextoTamano) {
        bool ok = false;
        const qint32 largo = core::CLng(r.Tamano, &ok);
        // With size "10" a default of 12 characters is refused. A size that is no number, or not
        // above zero, sets no limit here.
        if (ok && largo > 0 && r.DatosPREDET.size() > largo)
            return QString("tiene un valor predeterminado más largo que su tamaño (%1 caracteres)")
                .arg(largo);
        return QString();
    }
    if (tipo->columna() != ColumnaDatos::NumeroTamano)
        return QString();
    double minimo = 0;
    double maximo = 0;
    // Byte keeps the minimum of 0 set above, so "-1" is refused for it. A size that names no
    // number type gives no range to check against.
    switch (tamanoNumero(r.Tamano)) {
    case TamanoNumero::Byte:
        maximo = 255;
        break;
    case TamanoNumero::Entero:
        minimo = std::numeric_limits<qint16>::min();
        maximo = std::numeric_limits<qint16>::max();
        break;
    case TamanoNumero::Largo:
        minimo = std::numeric_limits<qint32>::min();
        maximo = std::numeric_limits<qint32>::max();
        break;
    case TamanoNumero::Ninguno:
        return QString();
    }
    // A default is the number a person wrote, made whole as typing it makes
    // it ("37,5" starts an entry at 38). One that is no number starts an
    // entry at 0 (or the stepped minimum), which its column holds.
    bool ok = false;
    // The range is tested on the whole number: for a Byte "255,4" becomes 255 and passes, while
    // "255,5" becomes 256 and is refused. `ok` is consulted only afterwards, so a text that is no
    // number is never refused.
    const double v = core::numeroEntero(core::leerNumeroEscrito(r.DatosPREDET, &ok));
    if (ok && (v < minimo || v > maximo))
        return QString("tiene un valor predeterminado que no cabe en su tamaño (%1)")
            .arg(enUnaLinea(r.Tamano));
    return QString();
}

// Returns the first refusal found, or an empty one when all is well. The checks before the `nueva`
// test hold for every save; those after it judge names, kinds and sizes of a new structure only.
RechazoGuardado revisarEstructura(const EncabezadoEstructura &e,
                                  const QVector<CampoRegistro> &campos, bool nueva, bool incompleta)
{
    // Saving deletes all the field rows and inserts those in `campos`, so a row that could not be
    // read would be lost. guardarEstructura() passes false for this flag, so a caller that knows
    // of unread rows must run this check itself before saving.
    if (incompleta)
        return rechazoDocumento(e, "tiene campos guardados que no se pudieron leer, y guardarlo "
                                   "ahora los borraría");
    if (campos.size() > kMaximoCampos)
        return rechazoDocumento(e,
                                QString("tiene %1 campos, y un documento no puede tener más de %2")
                                    .arg(campos.size())
                                    .arg(kMaximoCampos));
    // Both texts are later joined into one `Datos` value by escribirDatos(), so a separator inside
    // either would shift the parts when they are read back.
    for (const CampoRegistro &r : campos)
        if (r.DatosPREDET.contains(kSeparador) || r.DatosCONFIG.contains(kSeparador))
            return rechazoCampo(r, "tiene el carácter ¶ en su valor predeterminado o en su "
                                   "configuración, y ese carácter separa lo que se guarda");
    // What the columns cannot keep is refused alike on every store.
    if (e.Titulo.contains(QChar(0)))
        return rechazoDocumento(e, "tiene en el título un carácter nulo, que no se puede guardar");
    for (const CampoRegistro &r : campos) {
        if (conNulo(r))
            return rechazoCampo(r, "tiene un carácter nulo, que no se puede guardar");
        if (r.Tamano.size() > kLargoTamano)
            return rechazoCampo(
                r, QString("tiene un tamaño de más de %1 caracteres").arg(kLargoTamano));
        if (r.Titulo.size() > kLargoTitulo)
            return rechazoCampo(
                r, QString("tiene un título de más de %1 caracteres").arg(kLargoTitulo));
        if (r.Formato.size() > kLargoFormato)
            return rechazoCampo(
                r, QString("tiene un formato de más de %1 caracteres").arg(kLargoFormato));
        if (!geometriaGuardable(r.MLateral) || !geometriaGuardable(r.MSuperior) ||
            !geometriaGuardable(r.TAncho) || !geometriaGuardable(r.TAlto))
            return rechazoCampo(r, "tiene una posición o un tamaño fuera de rango");
        // Every new entry would open with a value its store refuses.
        if (const QString motivo = predeterminadoNoCabe(r); !motivo.isEmpty())
            return rechazoCampo(r, motivo);
    }
    // A structure already stored stops here; guardarEstructura() creates a data table only for a
    // new one.
    if (!nueva)
        return {};
    if (!nombreSimpleValido(e.Documento, 30))
        return rechazoDocumento(e, "tiene un nombre interno no válido: " + reglaNombre(30));
    if (nombreDocumentoReservado(e.Documento))
        return rechazoDocumento(
            e, "tiene por nombre interno el de una tabla del programa; use otro nombre");
    // Holds the names in lower case, so "Edad" and "edad" count as the same field. Each name is
    // looked up before it is inserted, which makes the second of the pair the one refused.
    QSet<QString> vistos;
    for (const CampoRegistro &r : campos) {
        // Each name was judged as new where a person gave it; here it is the
        // structure's, from the page or a file.
        if (const QString motivo =
                motivoNombreCampo(revisarNombreCampo(r.Campo, OrigenNombre::Existente), r.Campo);
            !motivo.isEmpty())
            return rechazoCampo(r, motivo);
        if (vistos.contains(r.Campo.toLower()))
            return rechazoNombreRepetido(r);
        vistos.insert(r.Campo.toLower());
        if (!r.Objeto.descriptor())
            return rechazoCampo(r, QString("es de un tipo que el programa no conoce (%1)")
                                       .arg(enUnaLinea(r.Objeto.codigo())));
        const QStringList *tamanos = tamanosDe(r.Objeto);
        // A kind that offers sizes needs one of them, spelled exactly as offered. For a kind
        // without a list only the length limit above applies.
        if (tamanos && (r.Tamano.isEmpty() || !tamanos->contains(r.Tamano)))
            return rechazoCampo(r, r.Tamano.isEmpty()
                                       ? QString("no tiene tamaño, y su tipo lo pide")
                                       : QString("tiene un tamaño que su tipo no ofrece (%1)")
                                             .arg(enUnaLinea(r.Tamano)));
    }
    return {};
}

// Gives the fourteen values in the order of the placeholders of kInsertarCampo: document, order,
// the nine of valoresComunes(), `Datos`, `Requerido` and `Activo`. A change to either list must be
// made in both, as nothing but position ties them. `Requerido` goes as the text "1" or "0", which
// leerCampo() tells apart by comparing with "0".
QVariantList valoresCampo(const QString &documento, int orden, const CampoRegistro &r)
{
    QVariantList v{documento, orden};
    for (const QString &valor : valoresComunes(r))
        v << valor;
    return v << escribirDatos(r.DatosPREDET, r.DatosCONFIG) << QString(r.Requerido ? "1" : "0")
             << r.Activo;
}

namespace
{

const char *const kInsertarCampo =
    "INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, Objeto, MLateral, "
    "MSuperior, TAncho, TAlto, Formato, Tamaño, Datos, Requerido, Activo) VALUES (?, ?, ?, ?, "
    "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// Looks for a document whose column holds the value, ignoring case. `ok` tells whether the query
// ran; with `ok` true an empty `encontrado` means there is no duplicate. The column name is put
// into the SQL text, since a placeholder cannot stand for one, so callers must pass a fixed, known
// name; the values are bound.
Repetido repetidoEn(data::Conexion &c, const QString &columna, const QString &valor,
                    const QString &excluir)
{
    Repetido r;
    QString sql = QString("SELECT Documento FROM EstructuraDocumentos WHERE LOWER(%1) = LOWER(?)")
                      .arg(columna);
    QVariantList valores = {valor};
    // Leaves out the document being edited, which would otherwise match its own title.
    if (!excluir.isEmpty()) {
        sql += " AND LOWER(Documento) <> LOWER(?)";
        valores << excluir;
    }
    const data::ResultadoBd q = c.consultar(sql, valores);
    if (!q.ok) {
        r.error = q.error;
        return r;
    }
    r.ok = true;
    if (!q.vacio())
        r.encontrado = q.valor(0, "Documento").toString();
    return r;
}

} // namespace

Repetido buscarRepetido(const QString &cadena, const QString &columna, const QString &valor,
                        const QString &excluir)
{
    // The column becomes part of the statement, so any other name gets a default result without
    // the store being opened.
    if (columna != "Titulo" && columna != "Documento")
        return {};
    data::Conexion c(cadena);
    if (!c.abierta()) {
        Repetido r;
        r.error = c.error();
        return r;
    }
    return repetidoEn(c, columna, valor, excluir);
}

// The title must be the one the row had when it was read, not the edited one. guardarEstructura()
// uses the result both to check that the row is still there and to update it.
data::FilaRetenida filaEstructura(const QString &documento, const QString &tituloLeido)
{
    return data::FilaRetenida(QStringLiteral("EstructuraDocumentos"))
        .con(QStringLiteral("Documento"), documento)
        .con(QStringLiteral("Titulo"), tituloLeido);
}

// The outcome is `ok`, or else a refusal in `rechazo` or a store failure in `error`. `tituloLeido`
// matters only for an existing document, as a new one has no row to compare with.
ResultadoGuardado guardarEstructura(const QString &cadena, const EncabezadoEstructura &e,
                                    const QVector<CampoRegistro> &campos, bool nueva,
                                    const QString &tituloLeido)
{
    const data::FilaRetenida leida = filaEstructura(e.Documento, tituloLeido);
    ResultadoGuardado r;
    r.rechazo = revisarEstructura(e, campos, nueva, false);
    // Runs only once the structure itself has passed, so the first refusal is not overwritten.
    if (!r.rechazo.hay())
        r.rechazo = revisarLlenado(campos);
    if (r.rechazo.hay())
        return r;
    auto fallo = [&r](const data::ResultadoBd &q) {
        r.error = q.error;
        return false;
    };
    // Returns false at the first problem, having left the reason in `r`, and no later step runs.
    // The duplicate searches are made here, on the transaction's own connection, ahead of the
    // first write.
    auto trabajo = [&](data::Conexion &c) {
        if (!nueva) {
            // Gone or become another since it was read: said so before any
            // duplicate, since whatever holds its name now is no copy of it.
            const data::ResultadoBd sigue = leida.comprobar(c);
            if (!sigue.ok)
                return fallo(sigue);
        }
        if (nueva) {
            const Repetido d = repetidoEn(c, "Documento", e.Documento, QString());
            if (!d.ok) {
                r.error = d.error;
                return false;
            }
            // A new name must be free twice over: no structure may use it, and no table may bear
            // it, or creating the data table below would clash. The table is looked up only when
            // no structure was found, so an empty `encontrado` below means that the table was the
            // obstacle.
            if (!d.encontrado.isEmpty() || data::Esquema::tablaExiste(c, e.Documento)) {
                r.rechazo = rechazoDocumento(
                    e, d.encontrado.isEmpty()
                           ? QString("tiene por nombre interno el de una tabla del almacén; use "
                                     "otro nombre")
                           : QString("tiene el mismo nombre interno que otro documento (%1)")
                                 .arg(d.encontrado));
                return false;
            }
        }
        // An existing document is excluded by name, or saving it with its title unchanged would be
        // refused as a duplicate of itself. A new one has no row yet and excludes nothing.
        const Repetido t = repetidoEn(c, "Titulo", e.Titulo, nueva ? QString() : e.Documento);
        if (!t.ok) {
            r.error = t.error;
            return false;
        }
        if (!t.encontrado.isEmpty()) {
            r.rechazo = rechazoDocumento(
                e, QString("tiene el mismo título que otro documento (%1)").arg(t.encontrado));
            return false;
        }
        // The update touches only the title and the active flag. `Documento` stays as it is, since
        // the field rows refer to it.
        data::ResultadoBd q =
            nueva ? c.ejecutar("INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) "
                               "VALUES (?, ?, ?)",
                               {e.Documento, e.Titulo, e.Activo})
                  : leida.actualizar(c, QStringLiteral("Titulo = ?, Activo = ?"),
                                     {e.Titulo, e.Activo});
        if (!q.ok)
            return fallo(q);
        // The field rows are replaced whole instead of being compared one by one, so removed and
        // reordered fields need no special handling. For a new document this clears any rows left
        // under its name.
        q = c.ejecutar("DELETE FROM EstructuraDocumentosD WHERE Documento = ?", {e.Documento});
        if (!q.ok)
            return fallo(q);
        for (int i = 0; i < campos.size(); ++i) {
            // `Orden` is the position in `campos` counted from 1, so the order of the vector is
            // what gets stored.
            q = c.ejecutar(kInsertarCampo, valoresCampo(e.Documento, i + 1, campos.at(i)));
            if (!q.ok)
                return fallo(q);
        }
        // Only a new document gets its table here; saving an existing one leaves its data table as
        // it was.
        if (nueva) {
            const SentenciaTabla s = sentenciaCrearTabla(c, e.Documento, campos);
            if (!s.ok) {
                // Building the statement can fail before the store is asked, and gives only a
                // text, so the application's own error number goes with it.
                r.error.numero = data::Errores::kAplicacion;
                r.error.descripcion = s.error;
                return false;
            }
            q = c.ejecutar(s.sql);
            if (!q.ok)
                return fallo(q);
        }
        return true;
    };
    data::ErrorBd error;
    r.ok = data::Bd::transaccion(cadena, trabajo, &error);
    // The transaction's own error is used only when `trabajo` left neither an error nor a refusal,
    // so a more specific reason is never replaced.
    if (!r.ok && !r.error.hayError() && !r.rechazo.hay())
        r.error = error;
    return r;
}

} // namespace structures

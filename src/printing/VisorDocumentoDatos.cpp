/*
 * Reads from the store what the documents pane shows of one stored entry. contarContenido counts
 * the rows that share the entry's key in three tables. leerValoresDocumento empties its outputs,
 * checks the layout and the structure's name, reads the header and the data row, and only then
 * fills the elements' texts and the signature. Both open their own connection, stop at the first
 * failure and report it through falla, which puts the statement and the entry's key in the error's
 * detail.
 */
#include "printing/VisorDocumentoDatos.h"

#include "core/Regional.h"
#include "data/Bd.h"
#include "data/Errores.h"
#include "documents/EntradaGuardada.h"
#include "documents/ReglasCampos.h"
#include "documents/VistaGuardada.h"

#include <QSqlRecord>

namespace printing
{

namespace
{

// The store's own number for a column the row does not have.
constexpr int kColumnaNoEncontrada = 3265;

const char *const kSqlEstructura =
    "SELECT COUNT(Documento) AS Registros FROM EstructuraDocumentos WHERE Documento = ?";
const char *const kSqlAutor = "SELECT COUNT(Nombre) AS Registros FROM Usuarios WHERE Nombre = ?";

QString clave(const QString &noHistoria, int noDocumento)
{
    return QString(" [NoHistoria %1, NoDocumento %2]").arg(noHistoria).arg(noDocumento);
}

// Takes the error by value so its detail can be replaced without touching the query result, and
// returns false so a caller can fail in one statement. `error` may be null.
bool falla(data::ErrorBd *error, data::ErrorBd e, const QString &detalle)
{
    e.detalle = detalle;
    if (error)
        *error = e;
    return false;
}

} // namespace

bool contarContenido(const QString &cadena, const QString &noHistoria, int noDocumento,
                     ContenidoEntrada *contenido, data::ErrorBd *error)
{
    *contenido = ContenidoEntrada();
    // Pairs each table with the counter it fills, so one statement serves the three. The names are
    // fixed here, which is why they can be put into the text while the key is bound.
    const struct {
        const char *tabla;
        int *cuenta;
    } tablas[] = {{"DocumentosC", &contenido->documentos},
                  {"DocumentosP", &contenido->prescripciones},
                  {"DocumentosD", &contenido->imagenes}};
    data::Conexion c(cadena);
    for (const auto &t : tablas) {
        const QString sql = QString("SELECT COUNT(NoHistoria) AS Registros FROM %1 WHERE "
                                    "NoHistoria = ? AND NoDocumento = ?")
                                .arg(QLatin1String(t.tabla));
        const data::ResultadoBd r = c.consultar(sql, {noHistoria, noDocumento});
        // COUNT without GROUP BY gives one row even when nothing matches, so an empty result
        // counts as a failed read and not as zero.
        if (!r.ok || r.vacio())
            return falla(error, r.error, sql + clave(noHistoria, noDocumento));
        *t.cuenta = r.valor(0, "Registros").toInt();
    }
    return true;
}

bool leerValoresDocumento(const QString &cadena, const QString &estructura,
                          const QString &noHistoria, int noDocumento,
                          const QString &carpetaReferencias, DisenoDocumento &diseno,
                          FirmaDocumento *firma, data::ErrorBd *error, EntradaLeida *entrada)
{
    *firma = FirmaDocumento();
    if (entrada)
        *entrada = EntradaLeida();
    for (ElementoDocumento &e : diseno.elementos)
        e.texto.clear();
    const QString llave = clave(noHistoria, noDocumento);
    // Values without their fields would print titles and a signature over
    // nothing: a layout that could not be read is a data step that failed.
    if (!diseno.leido)
        return falla(error, diseno.errorLectura, diseno.errorLectura.detalle);
    data::Conexion c(cadena);

    // The data table is used only when it is a structure's, and then quoted.
    const data::ResultadoBd est = c.consultar(kSqlEstructura, {estructura});
    if (!est.ok)
        return falla(error, est.error, QString(kSqlEstructura) + llave);
    const QString tabla = c.identificador(estructura);
    // A table name cannot be bound to a placeholder, so it has to be written into the statement.
    // That is why a name with no row in EstructuraDocumentos, or with no quoted form, stops here.
    if (est.valor(0, "Registros").toInt() == 0 || tabla.isEmpty()) {
        data::ErrorBd e;
        e.numero = data::Errores::kSentenciaNoValida;
        e.descripcion =
            QString("La tabla \"%1\" no es de una estructura de documentos.").arg(estructura);
        e.fuente = QStringLiteral("Clinara");
        return falla(error, e, QString(kSqlEstructura) + llave);
    }

    const data::ResultadoBd enc =
        c.consultar(documents::entrada::sqlEncabezado(), {noHistoria, noDocumento});
    if (!enc.ok)
        return falla(error, enc.error, documents::entrada::sqlEncabezado() + llave);
    const QString sqlDatos = documents::entrada::sqlDocumento(tabla);
    const data::ResultadoBd datos = c.consultar(sqlDatos, {noHistoria, noDocumento});
    if (!datos.ok)
        return falla(error, datos.error, sqlDatos + llave);
    // A missing row is not an error: the result is true with empty texts, and `entrada->hallada`
    // left false tells the caller so.
    if (enc.vacio() || datos.vacio())
        return true;

    const QSqlRecord fila = datos.filas.first();
    // Element 0 holds the date stamp and has no column, so fields start at 1. The columns are
    // checked in a pass of their own, before a text is written, so a missing one does not leave
    // the layout half filled.
    for (int k = 1; k < diseno.elementos.size(); ++k) {
        const ElementoDocumento &e = diseno.elementos.at(k);
        if (e.cajaValor && fila.indexOf(e.Campo) < 0) {
            data::ErrorBd falta;
            falta.numero = kColumnaNoEncontrada;
            falta.descripcion = QString("No se encontró la columna \"%1\".").arg(e.Campo);
            falta.fuente = QStringLiteral("Clinara");
            return falla(error, falta, sqlDatos + llave);
        }
    }

    const documents::entrada::Encabezado cabeza =
        documents::entrada::leerEncabezado(enc.filas.first());
    if (entrada) {
        entrada->hallada = true;
        entrada->fecha = cabeza.Fecha;
        entrada->autor = cabeza.RegistroUsuario;
    }
    diseno.elementos[0].texto =
        documents::textoSelloFecha(cabeza.Fecha, documents::leerHoraGuardada(cabeza.Hora));
    for (int k = 1; k < diseno.elementos.size(); ++k) {
        ElementoDocumento &e = diseno.elementos[k];
        if (e.cajaValor)
            e.texto = documents::textoValorGuardado(e.Objeto, fila.value(e.Campo), e.Formato);
    }

    // An author whose account was deleted signs nothing.
    const data::ResultadoBd autor = c.consultar(kSqlAutor, {cabeza.RegistroUsuario});
    // The texts are already written here, so a failure of this query returns false with the values
    // in `diseno` and `firma` still empty.
    if (!autor.ok)
        return falla(error, autor.error, QString(kSqlAutor) + llave);
    if (autor.valor(0, "Registros").toInt() > 0) {
        firma->imagen = documents::entrada::rutaFirma(carpetaReferencias, cabeza.RegistroUsuario,
                                                      cabeza.KXpreferenciaDCFirma);
        firma->linea1 = cabeza.FirmaL1;
        firma->linea2 = cabeza.FirmaL2;
    }
    return true;
}

} // namespace printing

/*
 * Reads structures and their field rows from the database and hands them back as plain result
 * records. Each reader runs the SQL text built by its companion function, copies the query's error
 * into the result and raises its success flag only once the rows are converted, so callers must
 * test the flag before using the rows. The filter runs no query: it works on a list already in
 * memory.
 */
#include "structures/Almacen.h"

#include "core/Regional.h"
#include "data/Errores.h"

namespace structures
{

QString sqlListaEstructuras()
{
    // Active ones first (Access's true sorts first), an untitled one first as
    // Access sorts NULL, then by title.
    return QStringLiteral("SELECT Documento, Titulo, Activo FROM EstructuraDocumentos ORDER BY "
                          "COALESCE(Activo, FALSE) DESC, (Titulo IS NULL) DESC, Titulo");
}

ListaLeida leerListaEstructuras(const QString &cadena)
{
    ListaLeida r;
    const data::ResultadoBd q = data::Bd::consultar(cadena, sqlListaEstructuras());
    r.error = q.error;
    if (!q.ok)
        return r;
    r.filas.reserve(q.filas.size());
    // A null Activo counts as inactive, which agrees with the COALESCE in the sort order.
    for (const QSqlRecord &f : q.filas)
        r.filas.append({f.value("Documento").toString(), f.value("Titulo").toString(),
                        !f.value("Activo").isNull() && f.value("Activo").toBool()});
    r.ok = true;
    return r;
}

// Returns positions in `lista`, not copies, so they hold only while that list keeps its order.
// Blank text keeps every row.
QVector<int> filtrarEstructuras(const QVector<EstructuraFila> &lista, const QString &texto)
{
    const QString buscado = texto.trimmed();
    // A number searches Documento and other text searches Titulo: "12" finds a Documento
    // containing 12, but not a title that does.
    const bool porNombre = !buscado.isEmpty() && core::IsNumeric(buscado);
    QVector<int> r;
    r.reserve(lista.size());
    for (int i = 0; i < lista.size(); ++i) {
        const EstructuraFila &e = lista.at(i);
        if (buscado.isEmpty() ||
            (porNombre ? e.Documento : e.Titulo).contains(buscado, Qt::CaseInsensitive))
            r.append(i);
    }
    return r;
}

QString sqlEstructura()
{
    return "SELECT Documento, Titulo, Activo FROM EstructuraDocumentos WHERE Documento = ?";
}

EstructuraLeida leerEstructura(const QString &cadena, const QString &documento)
{
    EstructuraLeida r;
    const data::ResultadoBd q = data::Bd::consultar(cadena, sqlEstructura(), {documento});
    r.error = q.error;
    if (!q.ok)
        return r;
    r.ok = true;
    // No matching row is still a successful read: ok is true and encontrada stays false, which
    // tells a missing structure from a failed query.
    if (q.vacio())
        return r;
    const QSqlRecord &f = q.filas.first();
    r.encontrada = true;
    r.fila = {f.value("Documento").toString(), f.value("Titulo").toString(),
              !f.value("Activo").isNull() && f.value("Activo").toBool()};
    return r;
}

QString sqlCamposEstructura()
{
    return "SELECT * FROM EstructuraDocumentosD WHERE Documento = ? ORDER BY Orden";
}

CamposLeidos leerCamposEstructura(const QString &cadena, const QString &documento)
{
    CamposLeidos r;
    const data::ResultadoBd q = data::Bd::consultar(cadena, sqlCamposEstructura(), {documento});
    r.error = q.error;
    if (!q.ok)
        return r;
    r.filas.reserve(q.filas.size());
    for (const QSqlRecord &f : q.filas) {
        CampoRegistro campo;
        QString motivo;
        // One unreadable row ends the read with completo false. If the third fails, the message
        // names row 3 and filas keeps the first two.
        if (!leerCampo(f, &campo, &motivo)) {
            r.error.numero = data::Errores::kAplicacion;
            r.error.descripcion = QString("No se pudo leer la fila %1 de los campos: %2")
                                      .arg(r.filas.size() + 1)
                                      .arg(motivo);
            r.error.fuente = "EstructuraDocumentosD";
            r.error.detalle = sqlCamposEstructura();
            return r;
        }
        // Numbered from 1 in Orden sequence, whatever values Orden holds.
        campo.objINDX = r.filas.size() + 1;
        r.filas.append(campo);
    }
    r.completo = true;
    return r;
}

} // namespace structures

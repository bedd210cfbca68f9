/*
 * Runs the statements on patients and on their attachments, and hands back rows or an error in one
 * result type. Values are bound to question marks; column names cannot be bound, so they come from
 * fixed names or are checked against them first. Insert and update each have a form that opens its
 * own connection and one that works on a connection the caller already has. Update and delete act
 * through a held row, which stands for the patient as it was read.
 */
#include "patients/RepositorioPacientes.h"

#include "core/PacienteGuardado.h"
#include "data/Errores.h"

#include <QSqlRecord>

#include <QStringList>

namespace patients
{

namespace
{

// `paso` on a connection to the store `cadena`; a store that does not open
// is the result's error.
template <class Paso> data::ResultadoBd enConexion(const QString &cadena, Paso paso)
{
    // The connection is local and ends with this call, so the step must not keep a reference to
    // it.
    data::Conexion c(cadena);
    if (!c.abierta()) {
        data::ResultadoBd r;
        r.error = c.error();
        return r;
    }
    return paso(c);
}

} // namespace

bool RepositorioPacientes::columnaDeBusqueda(const QString &columna)
{
    // The match is exact, including case: "nombre" is refused.
    return columna == QLatin1String("Nombre") || columna == QLatin1String("NoIdentificacion");
}

data::ResultadoBd RepositorioPacientes::buscar(const QString &columna, const QString &valor) const
{
    // Refused before anything reaches the store, with an error in the same form as a failed
    // statement, so callers handle one kind of failure.
    if (!columnaDeBusqueda(columna)) {
        data::ResultadoBd r;
        r.error.numero = data::Errores::kSentenciaNoValida;
        r.error.descripcion = QStringLiteral("Columna de búsqueda no permitida");
        r.error.fuente = QStringLiteral("Clinara");
        r.error.detalle = QStringLiteral("SELECT * FROM Pacientes WHERE <columna> = ?");
        return r;
    }
    // The column is one of the two names above, never the caller's text.
    const QString sql = columna == QLatin1String("Nombre")
                            ? QStringLiteral("SELECT * FROM Pacientes WHERE Nombre = ?")
                            : QStringLiteral("SELECT * FROM Pacientes WHERE NoIdentificacion = ?");
    return data::Bd::consultar(m_cadena, sql, {valor});
}

data::ResultadoBd RepositorioPacientes::adjuntos(const QString &noHistoria) const
{
    // The first sort key is 0 for dated rows and 1 for undated ones, which puts undated
    // attachments last whatever order the store gives NULL. Dated ones run from newest to oldest,
    // and equal dates go by name.
    return data::Bd::consultar(m_cadena,
                               "SELECT * FROM DocumentosAdjuntos WHERE NoHistoria = ? "
                               "ORDER BY (RegistroFecha IS NULL), RegistroFecha DESC, Nombre ASC",
                               {noHistoria});
}

data::ResultadoBd RepositorioPacientes::insertar(const DatosPaciente &d, const QString &usuario,
                                                 const QDateTime &momento) const
{
    // The first argument selects the overload that takes an open connection. Captures by reference
    // hold because the step runs before this call returns.
    return enConexion(m_cadena,
                      [&](data::Conexion &c) { return insertar(c, d, usuario, momento); });
}

data::ResultadoBd RepositorioPacientes::insertar(data::Conexion &c, const DatosPaciente &d,
                                                 const QString &usuario, const QDateTime &momento)
{
    // The three lists grow together, so the name, the mark and the value at one position belong to
    // the same column.
    QStringList nombres;
    QStringList marcas;
    QVariantList valores;
    for (const ColumnaEscrita &col : columnasInsercion(d)) {
        nombres << col.columna;
        marcas << QStringLiteral("?");
        valores << col.valor;
    }
    // The log is added after the 39 form columns, which makes 40 names, marks and values.
    nombres << QStringLiteral("RegistroSeguimiento");
    marcas << QStringLiteral("?");
    valores << lineaSeguimiento(true, momento, usuario);
    return c.ejecutar(
        QStringLiteral("INSERT INTO Pacientes (%1) VALUES (%2)")
            .arg(nombres.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
        valores);
}

data::ResultadoBd RepositorioPacientes::eliminar(const data::FilaRetenida &fila) const
{
    // The module's delete tells a row that is gone or changed from other failures by the error
    // number in this result.
    return fila.eliminar(m_cadena);
}

data::FilaRetenida RepositorioPacientes::filaMostrada(const QString &noHistoria,
                                                      const QString &noIdentificacion,
                                                      const QString &nombre)
{
    // The document number is added to the number and name that core::filaPaciente takes. All three
    // parameters are QString, so swapped arguments would still compile; note that the name comes
    // last here but second there.
    return core::filaPaciente(noHistoria, nombre)
        .con(QStringLiteral("NoIdentificacion"), noIdentificacion);
}

bool RepositorioPacientes::columnaClave(const QString &columna)
{
    // These are the names buscar accepts plus NoHistoria.
    return columna == QLatin1String("NoHistoria") || columna == QLatin1String("NoIdentificacion") ||
           columna == QLatin1String("Nombre");
}

namespace
{

data::ResultadoBd columnaRechazada(const QString &sql)
{
    data::ResultadoBd r;
    r.error.numero = data::Errores::kSentenciaNoValida;
    r.error.descripcion = QStringLiteral("Columna de búsqueda no permitida");
    r.error.fuente = QStringLiteral("Clinara");
    // Holds the statement with a placeholder, so the refused column name does not appear in the
    // error.
    r.error.detalle = sql;
    return r;
}

} // namespace

data::ResultadoBd RepositorioPacientes::repetidos(const QString &columna, const QString &valor,
                                                  const data::FilaRetenida *propia) const
{
    // This check must stay ahead of building the statement, because the column name is put into
    // the SQL text itself.
    if (!columnaClave(columna))
        return columnaRechazada(QStringLiteral(
            "SELECT NoHistoria, NoIdentificacion, Nombre FROM Pacientes WHERE <columna> = ?"));
    // The column is one of the key names above, never the caller's text.
    const QString sql =
        QStringLiteral("SELECT NoHistoria, NoIdentificacion, Nombre FROM Pacientes WHERE %1 = ?")
            .arg(columna);
    // With no held row, as for a patient not yet stored, every match is returned.
    data::ResultadoBd r = data::Bd::consultar(m_cadena, sql, {valor});
    // The form's own row never finds itself; a row that only shares the value
    // it was read with is another patient (its own may be gone meanwhile).
    if (r.ok && propia) {
        // With two matches of which one is the form's own row, one is left. An empty list with ok
        // set means nobody else has the value; a failed query skips this step and keeps its error.
        QVector<QSqlRecord> otras;
        for (const QSqlRecord &f : std::as_const(r.filas))
            if (!propia->es(f))
                otras << f;
        r.filas = otras;
    }
    return r;
}

data::ResultadoBd RepositorioPacientes::conHistoria(const QString &noHistoria) const
{
    // Gives one row for each document and attachment: three and two make five rows, and none means
    // the number is unused there. The number is bound twice, once for each question mark. Such
    // rows can outlast their patient, since deleting removes only the patient's row.
    return data::Bd::consultar(
        m_cadena,
        QStringLiteral("SELECT 1 FROM Documentos WHERE NoHistoria = ? UNION ALL "
                       "SELECT 1 FROM DocumentosAdjuntos WHERE NoHistoria = ?"),
        {noHistoria, noHistoria});
}

data::ResultadoBd RepositorioPacientes::actualizar(const DatosPaciente &d, bool conImagen,
                                                   const data::FilaRetenida &fila,
                                                   const QString &usuario,
                                                   const QDateTime &momento) const
{
    return enConexion(m_cadena, [&](data::Conexion &c) {
        return actualizar(c, d, conImagen, fila, usuario, momento);
    });
}

data::ResultadoBd RepositorioPacientes::actualizar(data::Conexion &c, const DatosPaciente &d,
                                                   bool conImagen, const data::FilaRetenida &fila,
                                                   const QString &usuario, const QDateTime &momento)
{
    QStringList asignaciones;
    QVariantList valores;
    // Without the photo, Imagen is not assigned at all and keeps its stored value.
    for (const ColumnaEscrita &col : columnasActualizacion(d, conImagen)) {
        asignaciones << col.columna + QStringLiteral(" = ?");
        valores << col.valor;
    }
    // The new line is appended in the store, so two computers saving the
    // same patient both keep their line.
    asignaciones << QStringLiteral("RegistroSeguimiento = COALESCE(RegistroSeguimiento, '') || ?");
    // This value must come last, as its mark is the last one assigned. COALESCE is needed because
    // joining text to NULL gives NULL, which would lose the new line; a log that was NULL then
    // starts with the line break.
    valores << QStringLiteral("\r\n") + lineaSeguimiento(false, momento, usuario);
    // Only the assignments are passed; which row they apply to is up to the held row.
    return fila.actualizar(c, asignaciones.join(QStringLiteral(", ")), valores);
}

} // namespace patients

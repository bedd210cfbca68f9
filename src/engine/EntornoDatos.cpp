/*
 * Runs one of two fixed SELECT commands and keeps the resulting rows in memory for a report to be
 * bound to. Both ways of opening build their SQL and hand it to correr, which queries the current
 * connection and stores the rows with an open flag for that command. Binding reads only those
 * stored rows, so a command must be opened before enlazar can succeed. All callers of instancia
 * share the same rows and flags, and reopening a command replaces its earlier rows.
 */
#include "engine/EntornoDatos.h"

#include "data/Sesion.h"
#include "engine/Informe.h"

namespace engine
{

namespace
{
const QString cmdPaciente = QStringLiteral("Paciente");
const QString cmdRecordset = QStringLiteral("Recordset");
} // namespace

APLrepEntornoDatos &APLrepEntornoDatos::instancia()
{
    static APLrepEntornoDatos entorno;
    return entorno;
}

QString APLrepEntornoDatos::conexion() const
{
    return m_conexion.isEmpty() ? data::sesion().ZUVGLvConexionDatos : m_conexion;
}

void APLrepEntornoDatos::cargar()
{
    // Only sets the flag; no query runs until a command is opened.
    m_cargado = true;
}

void APLrepEntornoDatos::descargar()
{
    cerrar(cmdPaciente);
    cerrar(cmdRecordset);
    // The connection string set by fijarConexion survives unloading.
    m_cargado = false;
}

QString APLrepEntornoDatos::sqlComando(const QString &comando)
{
    if (comando == cmdPaciente)
        return QStringLiteral("SELECT * FROM Pacientes");
    if (comando == cmdRecordset)
        return QStringLiteral("SELECT Actualizar FROM OpcionesKX");
    return QString();
}

QVector<QSqlRecord> *APLrepEntornoDatos::destino(const QString &comando)
{
    if (comando == cmdPaciente)
        return &m_paciente;
    if (comando == cmdRecordset)
        return &m_recordset;
    return nullptr;
}

bool APLrepEntornoDatos::correr(const QString &comando, const QString &sql,
                                const QVariantList &valores, data::ErrorBd *error)
{
    QVector<QSqlRecord> *filas = destino(comando);
    if (!filas || sql.isEmpty()) {
        if (error)
            *error = {-1, QStringLiteral("No existe el comando '%1'").arg(comando),
                      QStringLiteral("APLrepEntornoDatos"), QString()};
        return false;
    }
    // Set before the query runs, so it stays true even if the query fails.
    m_cargado = true;
    const data::ResultadoBd r = data::Bd::consultar(conexion(), sql, valores);
    if (!r.ok) {
        if (error)
            *error = r.error;
        // A failed query leaves the command's earlier rows and open flag as they were.
        return false;
    }
    *filas = r.filas;
    (comando == cmdPaciente ? m_abiertoPaciente : m_abiertoRecordset) = true;
    return true;
}

bool APLrepEntornoDatos::abrir(const QString &comando, data::ErrorBd *error)
{
    return correr(comando, sqlComando(comando), {}, error);
}

bool APLrepEntornoDatos::abrirFiltrado(const QString &comando, const QString &columna,
                                       const QVariant &valor, data::ErrorBd *error)
{
    if (!data::Bd::identificadorValido(columna)) {
        if (error)
            *error = {-1, QStringLiteral("Nombre de columna no válido"),
                      QStringLiteral("APLrepEntornoDatos"), QString()};
        return false;
    }
    // The column passed the identifier rule above; the value is bound.
    const QString sql = sqlComando(comando);
    // An unknown command keeps its empty SQL, so correr reports it instead of running a bare
    // WHERE. For "Recordset" and column Actualizar this gives "SELECT Actualizar FROM OpcionesKX
    // WHERE Actualizar = ?".
    const QString filtrado =
        sql.isEmpty() ? sql : QStringList{sql, "WHERE", columna, "= ?"}.join(' ');
    return correr(comando, filtrado, {valor}, error);
}

void APLrepEntornoDatos::cerrar(const QString &comando)
{
    if (QVector<QSqlRecord> *filas = destino(comando))
        filas->clear();
    if (comando == cmdPaciente)
        m_abiertoPaciente = false;
    else if (comando == cmdRecordset)
        m_abiertoRecordset = false;
}

bool APLrepEntornoDatos::abierto(const QString &comando) const
{
    return comando == cmdPaciente ? m_abiertoPaciente
                                  : comando == cmdRecordset && m_abiertoRecordset;
}

bool APLrepEntornoDatos::enlazar(Informe &informe) const
{
    if (!abierto(informe.miembroDatos()))
        return false;
    // abierto accepts only the two command names, so anything other than Paciente here is
    // Recordset.
    informe.fijarFilas(informe.miembroDatos() == cmdPaciente ? m_paciente : m_recordset);
    return true;
}

} // namespace engine

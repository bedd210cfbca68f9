#pragma once

#include "data/Bd.h"

#include <QString>
#include <QVector>

namespace engine
{

class Informe;

// The data environment every report is built on: one connection, `ZUVDatos`,
// and two commands, "Paciente" (the patient records) and "Recordset" (the
// single row of OpcionesKX, which makes an unbound layout print once).
class APLrepEntornoDatos
{
public:
    static APLrepEntornoDatos &instancia();

    // The connection string of `ZUVDatos`; until it is set the signed-in
    // store's is used.
    void fijarConexion(const QString &cadena) { m_conexion = cadena; }
    QString conexion() const;

    void cargar();
    void descargar();
    bool cargado() const { return m_cargado; }

    // The SQL text of a command; empty for an unknown one.
    static QString sqlComando(const QString &comando);

    // Opens the recordset of a command (`rsRecordset`, `rsPaciente`).
    bool abrir(const QString &comando, data::ErrorBd *error = nullptr);
    // Opens it already filtered to the rows whose `columna` equals `valor`;
    // the value is bound, never spliced into the statement.
    bool abrirFiltrado(const QString &comando, const QString &columna, const QVariant &valor,
                       data::ErrorBd *error = nullptr);
    void cerrar(const QString &comando);
    bool abierto(const QString &comando) const;

    const QVector<QSqlRecord> &rsRecordset() const { return m_recordset; }
    const QVector<QSqlRecord> &rsPaciente() const { return m_paciente; }

    // Gives `informe` the rows of its data member.
    bool enlazar(Informe &informe) const;

private:
    bool correr(const QString &comando, const QString &sql, const QVariantList &valores,
                data::ErrorBd *error);
    QVector<QSqlRecord> *destino(const QString &comando);

    QString m_conexion;
    bool m_cargado = false;
    bool m_abiertoRecordset = false;
    bool m_abiertoPaciente = false;
    QVector<QSqlRecord> m_recordset;
    QVector<QSqlRecord> m_paciente;
};

} // namespace engine

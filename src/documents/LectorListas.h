#pragma once

#include "documents/ListasCampos.h"

#include <QDeadlineTimer>
#include <QString>

namespace data
{
struct ErrorBd;
}

namespace documents
{

class AnfitrionCampos;

// Reads the items of a page's list and search fields from the designer's SQL:
// where it runs (the read-only runner unless replaced), and the one limit a
// page build's list queries share.
class LectorListas
{
public:
    explicit LectorListas(AnfitrionCampos &anfitrion) : m_anfitrion(anfitrion) {}

    void fijarConsultor(ConsultorLista consultor) { m_consultor = std::move(consultor); }
    // A page build begins: its list queries share `plazo`, `ms` long at its start.
    void iniciarPlazo(const QDeadlineTimer &plazo, int ms)
    {
        m_plazoListas = plazo;
        m_msPlazoListas = ms;
    }
    // What the build's lists have left of their limit.
    int msRestantes() const { return int(m_plazoListas.remainingTime()); }

    // The list text of a search: "" when nothing was found or the query
    // failed, kErrorLista when the configuration gives no query or selector.
    QString subDocumentoOBJ_LoadBBD_Buscar(const QString &inConfiguracion,
                                           const QString &inValorBuscado);
    // The list text of `configuracion`'s query run with `valor` for at most
    // `milisegundos`; a failure is logged under `rutina`.
    QString leerLista(const QString &configuracion, const QString &valor, const QString &rutina,
                      int milisegundos);

private:
    void registrarFallo(const data::ErrorBd &error, const QString &rutina, const QString &detalle);

    AnfitrionCampos &m_anfitrion;
    ConsultorLista m_consultor = consultorSoloLectura();
    // Slow queries must not add up on the window's thread.
    QDeadlineTimer m_plazoListas;
    int m_msPlazoListas = 0; // what that limit was at its start
};

} // namespace documents

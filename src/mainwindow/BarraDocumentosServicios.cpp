#include "mainwindow/BarraDocumentosServicios.h"

#include "core/Lanzador.h"

#include <QWidget>

#include <algorithm>

namespace mainwindow
{

DocMostrado &docMostrado()
{
    static DocMostrado d;
    return d;
}

Servicios &servicios()
{
    static Servicios s;
    return s;
}

void proFormUI_Inicializar(const ParametrosEditor &p)
{
    if (servicios().APLwDocumentos_proFormUI_Inicializar)
        servicios().APLwDocumentos_proFormUI_Inicializar(p);
}

void proModuloDOC_proDocABRIR(const QString &noHistoria, const QString &tabla, int documentoNo,
                              const QString &titulo, const QString &fecha, const QString &usuario,
                              bool mostrarModulo)
{
    if (servicios().proModuloDOC_proDocABRIR)
        servicios().proModuloDOC_proDocABRIR(noHistoria, tabla, documentoNo, titulo, fecha, usuario,
                                             mostrarModulo);
}

void proModuloDOC_proDocPUTimprimir(bool vistaPrevia, bool dialogo, const QString &titulo,
                                    const QString &noHistoria, const QString &fecha,
                                    const QString &usuario)
{
    if (servicios().proModuloDOC_proDocPUTimprimir)
        servicios().proModuloDOC_proDocPUTimprimir(vistaPrevia, dialogo, titulo, noHistoria, fecha,
                                                   usuario);
}

void proPAC_FormDatos_Imprimir(bool vistaPrevia, bool dialogo)
{
    if (servicios().proPAC_FormDatos_Imprimir)
        servicios().proPAC_FormDatos_Imprimir(vistaPrevia, dialogo);
}

void proDocumentos_proPUTarchivosEncontrado(bool inMostrarArchivosAutomaticos,
                                            const QString &inFiltrarSOLOPacienteNoKX)
{
    if (servicios().APLwDocumentosPendientes_proDocumentos_proPUTarchivosEncontrado)
        servicios().APLwDocumentosPendientes_proDocumentos_proPUTarchivosEncontrado(
            inMostrarArchivosAutomaticos, inFiltrarSOLOPacienteNoKX);
}

void proVentanaModalMostrar(int codigo, QWidget *ventana)
{
    if (!servicios().proVentanaModalMostrar)
        return;
    const QRect r = core::areaVentana(ventana ? ventana->window() : nullptr);
    servicios().proVentanaModalMostrar(codigo, r.left(), r.top(), r.width(), r.height());
}

} // namespace mainwindow

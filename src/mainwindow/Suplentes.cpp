#include "mainwindow/Suplentes.h"

#include "ui/Mensajes.h"

#include <QApplication>

namespace mainwindow
{

bool ModuloPacientesSuplente::proPAC_FormDatos_ConfirmarSalir()
{
    if (!m_cambios)
        return true;
    QWidget *ventana = QApplication::activeWindow();
    switch (ui::Mensajes::preguntarConCancelar(
        ventana, "¡Oh oh! usted realizó algunos cambios ¿desea guardarlos?",
        ui::IconoMensaje::Exclamacion)) {
    case ui::Respuesta::No:
        m_cambios = false;
        return true;
    case ui::Respuesta::Si:
        // Nothing to save with: the changes stay, and so does the user.
        ui::Mensajes::informar(ventana,
                               "¡No puede ser! algo sucedió y no se pudo guardar la información. "
                               "Si sales perderás la información ingresada",
                               ui::IconoMensaje::Critico);
        return false;
    default:
        return false;
    }
}

void ModuloPacientesSuplente::proPAC_FormDatos_Nuevo()
{
    core::ventanaAPP().proAPP_proMenusBLOQUEAR();
    proPAC_FormDatos_Limpiar();
    proPAC_FormDatos_Habilitar(false);
    m_proceso = 1;
    m_cambios = false;
}

void DocumentosSuplente::proFormUI_Inicializar(const core::ParametrosEditor &p)
{
    editores << p;
    llamadas << QString("editor %1 %2").arg(p.inProceso).arg(p.inDocumentoNombre);
}

void DocumentosSuplente::proModuloDOC_proDocABRIR(const QString &noHistoria, const QString &tabla,
                                                  int documentoNo, const QString &titulo,
                                                  const QString &fecha, const QString &usuario,
                                                  bool mostrarModulo)
{
    llamadas << "abrir " + QStringList{noHistoria, tabla,   QString::number(documentoNo),    titulo,
                                       fecha,      usuario, mostrarModulo ? "True" : "False"}
                               .join('|');
}

void DocumentosSuplente::proModuloDOC_proDocPUTimprimir(bool vistaPrevia, bool dialogo,
                                                        const QString &titulo,
                                                        const QString &noHistoria,
                                                        const QString &fecha,
                                                        const QString &usuario)
{
    llamadas << QString("imprimir %1 %2 ").arg(vistaPrevia).arg(dialogo) +
                    QStringList{titulo, noHistoria, fecha, usuario}.join('|');
}

void DocumentosSuplente::proDocumentos_proPUTarchivosEncontrado(
    bool inMostrarArchivosAutomaticos, const QString &inFiltrarSOLOPacienteNoKX)
{
    llamadas << QString("pendientes %1 %2")
                    .arg(inMostrarArchivosAutomaticos)
                    .arg(inFiltrarSOLOPacienteNoKX);
}

void DocumentosSuplente::APLwOpciones_TabBoton_Click(int pestana)
{
    llamadas << QString("opciones %1").arg(pestana);
}

} // namespace mainwindow

/*
 * Stands in for the documents and recovery services by writing each call down as a line of text
 * instead of opening a window. Lines gather in call order in `llamadas` and are not cleared here,
 * so a check has to allow for earlier calls. The save confirmation is different: it gives a real
 * dialog, which reports back through the session.
 */
#include "mainwindow/Suplentes.h"

#include "core/Lanzador.h"
#include "data/Sesion.h"

#include <QDialog>

namespace mainwindow
{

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
    // The flag is spelled out here, so a call reads like "abrir
    // 12|Tabla|3|Titulo|Fecha|Usuario|True".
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
    // Here arg() turns the flags into 1 or 0, as in "imprimir 1 0 ". The texts are joined outside
    // arg(), so a "%1" within a title stays as it is.
    llamadas << QString("imprimir %1 %2 ").arg(vistaPrevia).arg(dialogo) +
                    QStringList{titulo, noHistoria, fecha, usuario}.join('|');
}

void DocumentosSuplente::proDocumentos_proPUTarchivosEncontrado(
    bool inMostrarArchivosAutomaticos, const QString &inFiltrarSOLOPacienteNoKX)
{
    // An empty history number leaves the line ending in a space, as in "pendientes 1 ".
    llamadas << QString("pendientes %1 %2")
                    .arg(inMostrarArchivosAutomaticos)
                    .arg(inFiltrarSOLOPacienteNoKX);
}

void DocumentosSuplente::APLwOpciones_TabBoton_Click(int pestana)
{
    llamadas << QString("opciones %1").arg(pestana);
}

void RecuperacionSuplente::proGeneral_Recuperar_Guardar(QWidget *, int modo)
{
    llamadas << QString("Recuperar_Guardar %1").arg(modo);
}

void RecuperacionSuplente::proGeneral_Recuperar_Eliminar(QWidget *)
{
    llamadas << QStringLiteral("Recuperar_Eliminar");
}

void registrarConfirmacionGuardarSuplente()
{
    core::registrarVentana(core::VentanaDocumentosGuardar, [](QWidget *padre) {
        // Each call builds a new dialog owned by `padre`; with a null parent, whoever asked for it
        // must delete it.
        auto *d = new QDialog(padre);
        d->setObjectName("APLwDocumentosGuardar");
        // Rejecting the dialog does not touch the flag, so a true left by an earlier dialog stays
        // true.
        QObject::connect(d, &QDialog::accepted,
                         [] { data::sesion().ZUVGLvDialogoAceptado = true; });
        return d;
    });
}

} // namespace mainwindow

#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace mainwindow
{

// Arguments of the record-entry window's start procedure.
struct ParametrosEditor {
    int inProceso = 0; // 1 new entry, 2 show a stored entry
    QString inPacienteNombre;
    QString inPacienteNoKX;
    QString inDocumentoTitulo;
    QString inDocumentoNombre;
    QString inCREANDO_DocumentoPlantilla;
    int inMOSTRANDO_DocumentoNo = 0;
    bool inRECUPERAR = false;
    QString inRECUPERARarchivo;
};

// Identity of the document shown on the documents pane. The viewer writes it,
// the pane's reset empties it, the toolbar reads it.
struct DocMostrado {
    QString ZUVGLvDocMostradoPacienteNoHistoria;
    int ZUVGLvDocMostradoNo = 0; // 0 = nothing shown
    QString ZUVGLvDocMostradoTabla;
    QString ZUVGLvDocMostradoTitulo;
    QString ZUVGLvDocMostradoUsuario;
    QString ZUVGLvDocMostradoFecha;
    QString ZUVGLvDocMostradoFirmaImagen;
    QString ZUVGLvDocMostradoFirmaLinea1;
    QString ZUVGLvDocMostradoFirmaLinea2;
};
DocMostrado &docMostrado();

// The procedures of the editor, the viewer, printing, the patient module and
// the modal-window launcher that the documents side of the main window calls.
// Their owners install the real procedure here at start-up; until then a
// call does nothing. Everything on this side calls them only through the
// functions below, so this is the one place to connect them.
struct Servicios {
    std::function<void(const ParametrosEditor &)> APLwDocumentos_proFormUI_Inicializar;
    std::function<void(const QString &noHistoria, const QString &tabla, int documentoNo,
                       const QString &titulo, const QString &fecha, const QString &usuario,
                       bool mostrarModulo)>
        proModuloDOC_proDocABRIR;
    std::function<void(bool vistaPrevia, bool dialogo, const QString &titulo,
                       const QString &noHistoria, const QString &fecha, const QString &usuario)>
        proModuloDOC_proDocPUTimprimir;
    std::function<void(bool vistaPrevia, bool dialogo)> proPAC_FormDatos_Imprimir;
    std::function<void(bool inMostrarArchivosAutomaticos, const QString &inFiltrarSOLOPacienteNoKX)>
        APLwDocumentosPendientes_proDocumentos_proPUTarchivosEncontrado;
    std::function<void(int codigo, int izquierda, int arriba, int ancho, int alto)>
        proVentanaModalMostrar;
};
Servicios &servicios();

// Creates a record-entry window and starts it (it then lives on by itself).
void proFormUI_Inicializar(const ParametrosEditor &p);
void proModuloDOC_proDocABRIR(const QString &noHistoria, const QString &tabla, int documentoNo,
                              const QString &titulo, const QString &fecha, const QString &usuario,
                              bool mostrarModulo);
void proModuloDOC_proDocPUTimprimir(bool vistaPrevia, bool dialogo, const QString &titulo,
                                    const QString &noHistoria, const QString &fecha,
                                    const QString &usuario);
void proPAC_FormDatos_Imprimir(bool vistaPrevia, bool dialogo);
void proDocumentos_proPUTarchivosEncontrado(bool inMostrarArchivosAutomaticos,
                                            const QString &inFiltrarSOLOPacienteNoKX);
// Opens the window of `codigo` modally over the rectangle of `ventana`'s
// top-level window, given to the launcher in whole twips held in 16 bits.
void proVentanaModalMostrar(int codigo, QWidget *ventana);

} // namespace mainwindow

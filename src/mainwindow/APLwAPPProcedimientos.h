#pragma once

#include "mainwindow/Menus.h"

#include <QRect>
#include <QString>

#include <functional>

class APLwAPP;

// The procedures that the main window calls in its modules and in other
// windows, under their own names. The component that owns one fills it when it
// is installed on the window (instalarComponentesAPP); an empty one is skipped,
// except for the few that answer something, whose stand-ins are set by
// procedimientosSuplentes() below.
struct ProcedimientosAPP {
    // Patient search: the click of BarraMenuBuscarBTN (open or close the search).
    std::function<void()> BarraMenuBuscarBTN_Click;

    // Patient side bar and pending documents.
    std::function<void()> proAPP_proRecuperacionCARGAR;
    std::function<void()> proModuloPAC_proBarraLIMPIAR;
    std::function<void(const QString &noHistoria)> proModuloPAC_proBarraCARGAR;
    std::function<void(const QString &noHistoria)> proModuloPAC_proBarraPENDIENTES;

    // Documents list.
    std::function<void(const QString &noHistoria)> proBD_GETdocumentos;
    std::function<void()> proModuloDOC_proListaLIMPIAR;
    std::function<void()> proModuloDOC_proListaCARGAR;
    // Builds the new-document template menu for the signed-in account.
    std::function<void()> proMenuPlantillasConstruir;

    // Patient module.
    std::function<void()> proPAC_UI_Iniciar;
    // True when the caller may go on (no unsaved changes, or the user settled them).
    std::function<bool()> proPAC_FormDatos_ConfirmarSalir;
    // True when the patient form was saved.
    std::function<bool()> proPAC_FormDatos_Guardar;

    // Hand-offs of the main menu.
    std::function<void()> FormMenuBTN_Informes_Click;
    std::function<void()> FormMenuBTN_Respaldo_Click;
    std::function<void()> FormMenuBTN_QuitarInicio_Click;

    // Other windows.
    // The modal-window launcher: window code and the caller's rectangle in twips.
    std::function<void(int codigo, const QRect &rectanguloTwips)> proVentanaModalMostrar;
    // APLwOpciones.TabBoton_Click on the options window's single instance.
    std::function<void(int pestana)> APLwOpciones_TabBoton_Click;
    // APLwDocumentosPendientes.proDocumentos_proPUTarchivosEncontrado.
    std::function<void(bool inMostrarArchivosAutomaticos, const QString &inFiltrarSOLOPacienteNoKX)>
        proDocumentos_proPUTarchivosEncontrado;
};

// Stand-ins for the procedures whose owners are not installed: the patient
// form's unsaved-changes question answers from the window's own flag.
void procedimientosSuplentes(APLwAPP &ventana, ProcedimientosAPP &p);

// Creates the components of the window's modules (search, side bars, documents
// list, patient form...), each of which builds its controls inside the window's
// frames and fills its procedures. Called once by the window's constructor.
void instalarComponentesAPP(APLwAPP &ventana);

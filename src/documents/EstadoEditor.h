#pragma once

#include "documents/FocoControl.h"
#include "documents/ModeloEntrada.h"

#include <QDate>
#include <QString>
#include <QVector>

namespace documents
{

// The record-entry window's state, one instance per window and owned by it:
// written by the window's frame and by the content code it hosts (handed a
// reference), read by anyone else through the window's estado(). Every
// member starts at zero: a window just built holds no entry.
struct EstadoEditor {
    // 0 nothing loaded (also a stored entry not found), 1 create (editable),
    // 2 show (a stored entry, read-only).
    int ZUVDOCvFormDatosProceso = 0;
    // The entry holds changes that are not stored.
    bool ZUVDOCvFormDatosCambios = false;
    // The item on the page: 0 none yet, 1 a document, 2 a prescription, 3 an image.
    int ZUVDOCvFormDatosTipo = 0;
    // The window fills the desktop's work area.
    bool ZUVDOCvMaximizada = false;
    // The open pop-up: "MenuAgregar", "MenuImprimir", "MenuOpciones" or "".
    QString ZUVDOCvMenuVisible;
    // The drop-down box whose list is open: 1 classification, 2 images per sheet.
    int ZUVDOCvItemListINDEX = 0;
    QDate ZUVDOCvFormDatosFecha;
    QString ZUVDOCvPacienteNombre;
    QString ZUVDOCvPacienteNoHistoria;
    // The author's account name and signature (picture path, two lines).
    QString ZUVDOCvUsuarioAutor;
    QString ZUVDOCvFirmaImagen;
    QString ZUVDOCvFirmaLinea1;
    QString ZUVDOCvFirmaLinea2;
    // The Add menu's lists of document, prescription and image templates filled.
    bool ZUVDOCvCargadoDOCSplantillas = false;
    bool ZUVDOCvCargadoPRESplantillas = false;
    bool ZUVDOCvCargadoIMGplantillas = false;
    // Scroll travel of the item shown, in twips.
    int ZUVDOCvScrollRecorrido = 0;
    // Prescription sheet in use (0 none yet, 1 computer-printed, 2 pre-printed)
    // and whether it has been laid out; both set only by a complete layout.
    int ZUVDOCvFormularioIndice = 0;
    bool ZUVDOCvFormularioCargado = false;
    // One-minute ticks counted since the window opened.
    int ZUVDOCvTiempoMinutos = 0;
    // The text box that last had the focus.
    FocoControl ZUVDOCvFocoControl;

    // The entry's content, which storing, the recovery copies and printing
    // read; the documents list, the prescriptions grid and the thumbnails
    // only show it. Item n (from 1) at n - 1.
    QVector<DocumentoModelo> ZUVDOCvDocumentos;
    QVector<PrescripcionModelo> ZUVDOCvPrescripciones;
    QVector<ImagenModelo> ZUVDOCvImagenes;
    // The classification as typed.
    QString ZUVDOCvClasificacion;
    // The entry's main document, set when the entry is begun, taken up or
    // read again: its structure code (which names the entry's recovery
    // files) and its title. The summary only shows them.
    QString ZUVDOCvEstructuraPrincipal;
    QString ZUVDOCvTituloPrincipal;
    // The entry's identity: named by each of its recovery copies and stored
    // with it, so that a copy of an entry already stored is known as such.
    // Drawn when the entry is begun; a copy taken up gives its own.
    QString identidadEntrada;
    // An entry shown without all it holds: a read of it failed (a new
    // entry's fields; a stored one's header, lists, a document's fields or
    // values) or its rows are gone. Nothing of it is printed or stored.
    bool lecturaIncompleta = false;
};

} // namespace documents

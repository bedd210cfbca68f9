#pragma once

#include "documents/ArreglosCampos.h"
#include "documents/FocoControl.h"

#include <QDate>
#include <QString>

class QWidget;

namespace documents
{

// The signature block under the fields of an editor page.
struct FirmaDocumento {
    QString imagen; // path of the author's signature picture ("" for none)
    QString linea1;
    QString linea2;
};

// What the field controls ask of the window that hosts their page: the
// record-entry window, or the structure window's design page.
class AnfitrionCampos
{
public:
    virtual ~AnfitrionCampos() = default;

    // The host window's name: the controls follow their design branches when
    // it is exactly "APLwDocumentosAdmin".
    virtual QString nombreVentana() const = 0;
    // The window that error reports are shown over.
    virtual QWidget *ventanaAnfitriona() = 0;

    // Session values the loaders read.
    virtual QDate fechaSesion() const = 0;
    virtual QString carpetaPlantillas() const = 0;
    virtual QString usuarioNombre() const = 0;

    // Whether a change of a field counts now: the editor while it creates an
    // entry, the design page while a template is open.
    virtual bool registraCambios() const = 0;
    // A field's value was changed while changes count (never by a loader).
    virtual void campoCambiado(Arreglo arreglo, int indice) = 0;
    // A field's box took the focus: the field for a short or long text, none
    // for any other control.
    virtual void registrarFoco(const FocoControl &foco) = 0;
    // The design page's selection toggle for a field (select, keyboard
    // moving, deselect), and the field selected now (0 for none; the editor
    // selects nothing).
    virtual void seleccionarCampo(int indice) = 0;
    virtual int campoSeleccionado() const = 0;
    // A field took the focus: the window's open pop-up menu closes.
    virtual void cerrarMenuEmergente() = 0;

    // The signature block of the page; false when the host shows none (the
    // design page).
    virtual bool firma(FirmaDocumento *firma) const = 0;
};

inline const QString kVentanaDiseno = QStringLiteral("APLwDocumentosAdmin");

inline bool modoDiseno(const AnfitrionCampos &anfitrion)
{
    return anfitrion.nombreVentana() == kVentanaDiseno;
}

} // namespace documents

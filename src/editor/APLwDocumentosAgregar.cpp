// The Add pop-up's choices and its document-templates sub-panel.
#include "editor/APLwDocumentos.h"

#include "data/Sesion.h"
#include "documents/PanelImagenes.h"
#include "documents/PanelPrescripciones.h"
#include "structures/PlantillaDocumento.h"
#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/CursorEspera.h"
#include "ui/Iconos.h"
#include "ui/Mensajes.h"
#include "ui/Plataforma.h"
#include "ui/Rejilla.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>

namespace editor
{

namespace
{

constexpr ui::ColorVB kEleccion = 5592405;
constexpr ui::ColorVB kEleccionEncima = 4210752;
constexpr int kAnchoConPlantillas = 7755;
constexpr int kAnchoConSubpanel = 11685;

} // namespace

void APLwDocumentos::BotonAgregarMenuBTN_Click(int indice)
{
    const ui::CursorEspera espera;
    for (int i = 1; i <= 6; ++i) {
        BotonAgregarMenuBTN[i]->setColorFondo(ui::vbColor(kEleccion));
        BotonAgregarMenuBTN[i]->setColorFondoEncima(ui::vbColor(kEleccionEncima));
    }
    BotonAgregarMenuBTN[indice]->setColorFondo(ui::vbColor(kEleccionEncima));
    for (QFrame *f : {BotonAgregarMenuDPlaFRM, BotonAgregarMenuPresFRM, BotonAgregarMenuPre2FRM,
                      BotonAgregarMenuImagFRM})
        f->hide();
    const auto ancho = [this](int twips) {
        const QRect g = ui::Twips::dePixeles(BotonAgregarMenu->geometry());
        ui::Twips::colocar(BotonAgregarMenu, g.x(), g.y(), twips, g.height());
    };
    switch (indice) {
    case 2:
        if (ZUVDOCvCargadoDOCSplantillas) {
            BotonAgregarMenuDPlaLST->limpiarSeleccion();
            if (BotonAgregarMenuDPlaLST->filas() > 0)
                BotonAgregarMenuDPlaLST->scrollToTop();
        } else if (PanelDocumentosLST->filaSeleccionada() == 0) {
            ui::Mensajes::informar(this, QStringLiteral("No hay un documento clínico seleccionado "
                                                        "para mostrar las plantillas que le "
                                                        "corresponden"));
        } else {
            proMenuAgregar_LoadDOCSplantillas(
                PanelDocumentosLST->celda(PanelDocumentosLST->filaSeleccionada(), 2));
        }
        BotonAgregarMenuDPlaBTN->setEnabled(BotonAgregarMenuDPlaLST->filaSeleccionada() > 0);
        BotonAgregarMenuDPlaFRM->show();
        ancho(kAnchoConPlantillas);
        break;
    case 3:
        proModulo_Prescripcion_Agregar(
            QStringLiteral("Prescripción No. ") +
                QString::number(panelPrescripciones->PanelPrescripcionesLST->filas() + 1),
            QString(), false, 0, true);
        proMenuAgregar_Ocultar();
        break;
    case 5:
        proMenuAgregar_Ocultar();
        proMenuAgregar_ImagenArchivo();
        panelImagenes->PanelImagenesCANT->setText(
            QString::number(panelImagenes->ZUVDOCvImagenesCant));
        break;
    case 4:
        BotonAgregarMenuPresFRM->show();
        ancho(kAnchoConSubpanel);
        break;
    case 6:
        BotonAgregarMenuImagFRM->show();
        ancho(kAnchoConSubpanel);
        break;
    default:
        break;
    }
}

void APLwDocumentos::proMenuAgregar_ImagenArchivo()
{
    const QStringList rutas = ui::plataforma().elegirArchivos(
        this, QString(), QString(), QString::fromUtf8(ui::kFiltroImagenes));
    for (const QString &ruta : rutas) {
        // The image is named after its file, less a three-letter extension and its dot.
        const QString archivo = QFileInfo(ruta).fileName();
        proModulo_Imagen_Agregar(ruta, archivo.left(qMax(0, archivo.size() - 4)), true);
    }
}

void APLwDocumentos::proMenuAgregar_LoadDOCSplantillas(const QString &codigo)
{
    if (codigo.isEmpty())
        return;
    ui::Rejilla *lista = BotonAgregarMenuDPlaLST;
    lista->setRedibujar(false);
    lista->limpiar();
    const int icono = lista->imagenes().indice("icoDocP") - 1;
    const QStringList nombres =
        structures::listarPlantillas(data::sesion().ZUVGLvCarpetaPlantillas, codigo);
    for (int n = 1; n <= nombres.size(); ++n) {
        lista->setCelda(n, 1, nombres[n - 1], ui::Rejilla::UnaLineaCentrada, icono);
        lista->setCelda(n, 2, QString());
    }
    lista->setRedibujar(true);
    ZUVDOCvCargadoDOCSplantillas = true;
}

void APLwDocumentos::BotonAgregarMenuDPlaBTN_Click()
{
    const int fila = BotonAgregarMenuDPlaLST->filaSeleccionada();
    if (fila == 0)
        return;
    const ui::CursorEspera espera;
    proModulo_Documento_AplicarPlantilla(BotonAgregarMenuDPlaLST->celda(fila, 1), true);
    BotonAgregarMenuDPlaLST->limpiarSeleccion();
    proMenuAgregar_Ocultar();
}

void APLwDocumentos::construirPlantillasDocumento()
{
    ui::Rejilla *lista = new ui::Rejilla(BotonAgregarMenuDPlaFRM);
    BotonAgregarMenuDPlaLST = lista;
    lista->setObjectName("BotonAgregarMenuDPlaLST");
    lista->setImagenes(ui::Iconos::lista("ico32x32"));
    lista->agregarColumna("DATA");
    lista->agregarColumna("VALUE");
    lista->setColumnaVisible(2, false);
    lista->setColumnaEstirada(1);
    ui::Twips::colocar(lista, 120, 120, 3810, 2670);

    auto *boton = new ui::BotonPlano(QStringLiteral("Aplicar plantilla"), BotonAgregarMenuDPlaFRM);
    BotonAgregarMenuDPlaBTN = boton;
    boton->setObjectName("BotonAgregarMenuDPlaBTN");
    boton->setColores(ui::vbColor(kEleccion), ui::vbColor(kEleccionEncima), Qt::white, Qt::white);
    ui::Twips::colocar(boton, 120, 2910, 3810, 600);
    boton->setEnabled(false);

    connect(lista, &ui::Rejilla::seleccionCambiada, this,
            [this](int fila) { BotonAgregarMenuDPlaBTN->setEnabled(fila > 0); });
    connect(lista, &ui::Rejilla::dobleClic, this, [this] {
        if (BotonAgregarMenuDPlaBTN->isEnabled() && BotonAgregarMenuDPlaBTN->isVisible())
            BotonAgregarMenuDPlaBTN_Click();
    });
    connect(boton, &QAbstractButton::clicked, this, &APLwDocumentos::BotonAgregarMenuDPlaBTN_Click);
    // Leaving the list disables the button, unless the focus goes to it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *antes, QWidget *ahora) {
        if (antes == BotonAgregarMenuDPlaLST && ahora != BotonAgregarMenuDPlaBTN)
            BotonAgregarMenuDPlaBTN->setEnabled(false);
    });
}

} // namespace editor

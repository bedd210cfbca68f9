// The Add pop-up's choices and its document-templates sub-panel.
#include "editor/APLwDocumentos.h"

#include "core/LecturaImagen.h"
#include "data/Sesion.h"
#include "documents/ContenidoEntrada.h"
#include "documents/PanelImagenes.h"
#include "documents/PanelPrescripciones.h"
#include "structures/PlantillaDocumento.h"
#include "ui/BotonPlano.h"
#include "ui/BotonesDeFila.h"
#include "ui/Colores.h"
#include "ui/CursorEspera.h"
#include "ui/Iconos.h"
#include "ui/Mensajes.h"
#include "ui/Plataforma.h"
#include "ui/Rejilla.h"
#include "ui/Twips.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>

namespace editor
{

namespace
{

constexpr ui::ColorVB kEleccion = ui::paleta::kGrisHumo;
constexpr ui::ColorVB kEleccionEncima = ui::paleta::kGrisGrafito;
// Pop-up widths in twips. The second exceeds the first by 3930, that is 3810 plus a gap of 120,
// the room the image preview takes beside its list.
constexpr int kAnchoConPlantillas = 7755;
constexpr int kAnchoConSubpanel = 11685;

} // namespace

// Repaints the six choice buttons and hides the sub-panels, then opens one sub-panel or adds
// something at once. indice must lie between 1 and 6, because it indexes the button array before
// the switch sorts out the cases.
void APLwDocumentos::BotonAgregarMenuBTN_Click(int indice)
{
    const ui::CursorEspera espera;
    for (int i = 1; i <= 6; ++i) {
        BotonAgregarMenuBTN[i]->setColorFondo(ui::vbColor(kEleccion));
        BotonAgregarMenuBTN[i]->setColorFondoEncima(ui::vbColor(kEleccionEncima));
    }
    // The chosen button rests in its hover colour and so looks held down. The loop above has
    // already put the previous choice back to the plain colour.
    BotonAgregarMenuBTN[indice]->setColorFondo(ui::vbColor(kEleccionEncima));
    for (QFrame *f : {BotonAgregarMenuDPlaFRM, BotonAgregarMenuPresFRM, BotonAgregarMenuPre2FRM,
                      BotonAgregarMenuImagFRM})
        f->hide();
    // Changes the width alone: position and height are read back in twips and passed on as they
    // were.
    const auto ancho = [this](int twips) {
        const QRect g = ui::Twips::dePixeles(BotonAgregarMenu->geometry());
        ui::Twips::colocar(BotonAgregarMenu, g.x(), g.y(), twips, g.height());
    };
    switch (indice) {
    case 2:
        // The list is kept from one opening to the next. The flag tells that it was filled, not
        // for which document, so it has to be cleared when another document is selected, or the
        // earlier one's templates would be offered for it.
        if (m_estado.ZUVDOCvCargadoDOCSplantillas) {
            BotonAgregarMenuDPlaLST->limpiarSeleccion();
            if (BotonAgregarMenuDPlaLST->filas() > 0)
                BotonAgregarMenuDPlaLST->scrollToTop();
        } else if (documentoSeleccionado() == 0) {
            ui::Mensajes::informar(this, QStringLiteral("No hay un documento clínico seleccionado "
                                                        "para mostrar las plantillas que le "
                                                        "corresponden"));
        } else {
            // With an empty structure code the load returns without setting the flag, so the next
            // click tries again.
            proMenuAgregar_LoadDOCSplantillas(estructuraDocumento(documentoSeleccionado()));
        }
        BotonAgregarMenuDPlaBTN->setEnabled(BotonAgregarMenuDPlaLST->filaSeleccionada() > 0);
        BotonAgregarMenuDPlaFRM->show();
        ancho(kAnchoConPlantillas);
        break;
    case 3:
        // The number is the present count plus one: with two prescriptions in the entry the new
        // one is named "Prescripción No. 3".
        proModulo_Prescripcion_Agregar(
            QStringLiteral("Prescripción No. ") +
                QString::number(m_estado.ZUVDOCvPrescripciones.size() + 1),
            QString(), false, 0, true);
        proMenuAgregar_Ocultar();
        break;
    case 5:
        // The pop-up goes away before the file chooser opens, and the image count is shown once,
        // after the whole batch has been added.
        proMenuAgregar_Ocultar();
        proMenuAgregar_ImagenArchivo();
        m_contenido->mostrarCantidadImagenes();
        break;
    case 4:
        BotonAgregarMenuPresFRM->show();
        ancho(kAnchoConSubpanel);
        proMenuAgregar_AbrirPRESplantillas();
        break;
    case 6:
        if (!m_estado.ZUVDOCvCargadoIMGplantillas) {
            proMenuAgregar_LoadIMGplantillas();
        } else {
            // A reused list drops the last choice and its picture here, since
            // BotonAgregarMenuImagLST_Vista() ignores row 0 and would leave the old preview
            // standing.
            BotonAgregarMenuImagLST->limpiarSeleccion();
            if (BotonAgregarMenuImagLST->filas() > 0)
                BotonAgregarMenuImagLST->scrollToTop();
            BotonAgregarMenuImagIMG->setImagen(QImage());
        }
        // Off whichever branch ran; choosing a row turns it on through the connection made in
        // enlazarPlantillas().
        BotonAgregarMenuImagBTN->setEnabled(false);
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
    // Several files may be chosen and each becomes an image of its own; an empty list adds
    // nothing.
    for (const QString &ruta : rutas) {
        // The image is named after its file, less a three-letter extension and its dot.
        const QString archivo = QFileInfo(ruta).fileName();
        // "foto.jpg" has 8 characters, so left(4) gives "foto". qMax holds the count at 0 for
        // names shorter than four characters, because left() returns the whole string for a
        // negative count.
        proModulo_Imagen_Agregar(ruta, archivo.left(qMax(0, archivo.size() - 4)), true,
                                 data::Lectura::Enlace::Seguir);
    }
}

void APLwDocumentos::proMenuAgregar_LoadDOCSplantillas(const QString &codigo)
{
    // Returning this early leaves both the old rows and the loaded flag untouched.
    if (codigo.isEmpty())
        return;
    ui::Rejilla *lista = BotonAgregarMenuDPlaLST;
    // Drawing is off while the rows are replaced and must be turned on again before leaving, so no
    // return may be put between the two calls.
    lista->setRedibujar(false);
    lista->limpiar();
    const int icono = lista->imagenes().indice("icoDocP") - 1;
    const QStringList nombres =
        structures::listarPlantillas(data::sesion().ZUVGLvCarpetaPlantillas, codigo);
    // Grid rows and columns count from 1 and the name list from 0, hence n - 1.
    for (int n = 1; n <= nombres.size(); ++n) {
        lista->setCelda(n, 1, nombres[n - 1], ui::Rejilla::UnaLineaCentrada, icono);
        lista->setCelda(n, 2, QString());
    }
    lista->setRedibujar(true);
    // Set even when no template was found, so an empty result is also kept and the folder is not
    // read at each click.
    m_estado.ZUVDOCvCargadoDOCSplantillas = true;
}

void APLwDocumentos::BotonAgregarMenuDPlaBTN_Click()
{
    const int fila = BotonAgregarMenuDPlaLST->filaSeleccionada();
    if (fila == 0)
        return;
    const ui::CursorEspera espera;
    // The text of column 1 is passed on as the template's name, so whatever is shown there must
    // stay exactly the name that listarPlantillas() gave.
    proModulo_Documento_AplicarPlantilla(BotonAgregarMenuDPlaLST->celda(fila, 1), true);
    BotonAgregarMenuDPlaLST->limpiarSeleccion();
    proMenuAgregar_Ocultar();
}

// Builds the document and image template sub-panels from the same three helpers. Both frames must
// exist by now, as they become the parents of the widgets, and the click handlers use the lists
// without a null check.
void APLwDocumentos::construirPlantillas()
{
    BotonAgregarMenuDPlaLST = listaPlantillas(BotonAgregarMenuDPlaFRM, "BotonAgregarMenuDPlaLST");
    BotonAgregarMenuDPlaBTN = botonPlantillas(BotonAgregarMenuDPlaFRM, "BotonAgregarMenuDPlaBTN",
                                              QStringLiteral("Aplicar plantilla"));
    enlazarPlantillas(BotonAgregarMenuDPlaLST, BotonAgregarMenuDPlaBTN,
                      [this] { BotonAgregarMenuDPlaBTN_Click(); });

    BotonAgregarMenuImagLST = listaPlantillas(BotonAgregarMenuImagFRM, "BotonAgregarMenuImagLST");
    BotonAgregarMenuImagBTN = botonPlantillas(BotonAgregarMenuImagFRM, "BotonAgregarMenuImagBTN",
                                              QStringLiteral("Agregar imagen"));
    BotonAgregarMenuImagIMG = new documents::MiniaturaImagen(BotonAgregarMenuImagFRM);
    BotonAgregarMenuImagIMG->setObjectName("BotonAgregarMenuImagIMG");
    // The preview starts at 4050, which is the list's 120 + 3810 plus a gap of 120. It ends at 120
    // + 3390 = 3510, level with the button's lower edge at 2910 + 600.
    ui::Twips::colocar(BotonAgregarMenuImagIMG, 4050, 120, 3810, 3390);
    enlazarPlantillas(BotonAgregarMenuImagLST, BotonAgregarMenuImagBTN,
                      [this] { BotonAgregarMenuImagBTN_Click(); });
    // Only the image list has a preview, so it gets this connection on top of the shared ones.
    connect(BotonAgregarMenuImagLST, &ui::Rejilla::seleccionCambiada, this,
            [this](int fila) { BotonAgregarMenuImagLST_Vista(fila); });
}

ui::Rejilla *APLwDocumentos::listaPlantillas(QFrame *marco, const QString &nombre)
{
    auto *lista = new ui::Rejilla(marco);
    lista->setObjectName(nombre);
    lista->setImagenes(ui::Iconos::lista("ico32x32"));
    lista->agregarColumna("DATA");
    lista->agregarColumna("VALUE");
    // The second column carries data for the code: the image list keeps each file's path there,
    // the document list leaves it empty.
    lista->setColumnaVisible(2, false);
    lista->setColumnaEstirada(1);
    ui::Twips::colocar(lista, 120, 120, 3810, 2670);
    return lista;
}

ui::BotonPlano *APLwDocumentos::botonPlantillas(QFrame *marco, const QString &nombre,
                                                const QString &caption)
{
    auto *boton = new ui::BotonPlano(caption, marco);
    boton->setObjectName(nombre);
    boton->setColores(ui::vbColor(kEleccion), ui::vbColor(kEleccionEncima),
                      ui::vbColor(ui::paleta::kBlanco), ui::vbColor(ui::paleta::kBlanco));
    ui::Twips::colocar(boton, 120, 2910, 3810, 600);
    // Nothing is chosen in a new list, so the button waits for the first row.
    boton->setEnabled(false);
    return boton;
}

void APLwDocumentos::enlazarPlantillas(ui::Rejilla *lista, ui::BotonPlano *boton,
                                       const std::function<void()> &accion)
{
    // The button acts on the chosen row while the list holds the focus.
    connect(new ui::BotonesDeFila(lista, {boton}), &ui::BotonesDeFila::fila, boton,
            [boton](int fila) { boton->setEnabled(fila > 0); });
    // A double click runs the same action as the button, but only while the button could be
    // pressed itself. The action is captured by value because the connection outlives this call.
    connect(lista, &ui::Rejilla::dobleClic, this, [boton, accion] {
        if (boton->isEnabled() && boton->isVisible())
            accion();
    });
    connect(boton, &QAbstractButton::clicked, this, accion);
}

void APLwDocumentos::proMenuAgregar_LoadIMGplantillas()
{
    ui::Rejilla *lista = BotonAgregarMenuImagLST;
    lista->setRedibujar(false);
    lista->limpiar();
    const QString carpeta = data::sesion().ZUVGLvCarpetaPlantillas;
    if (!carpeta.isEmpty()) {
        const int icono = lista->imagenes().indice("icoImgP") - 1;
        // Only what reading a picture of the shared folder takes is offered.
        const QFileInfoList archivos =
            data::Lectura::archivosCompartidos(carpeta, {"*.mvvpdd"}, data::Lectura::kImagen);
        int n = 0;
        // chopped(7) takes off ".mvvpdd", which is 7 characters: "logo.mvvpdd" is listed as
        // "logo". The filter above guarantees that ending; a change of extension must change the
        // number too.
        for (const QFileInfo &f : archivos) {
            // The name is the image's name, data only: any file listed here
            // lies in the folder, whatever its name holds ("[", "]", ...).
            const QString nombre = f.fileName().chopped(7);
            ++n;
            lista->setCelda(n, 1, nombre, ui::Rejilla::UnaLineaCentrada, icono);
            // Folder and file name are joined without a separator, so the folder path has to end
            // in one. The preview and the add button both read this cell.
            lista->setCelda(n, 2, carpeta + f.fileName());
        }
    }
    lista->setRedibujar(true);
    // Set also when no folder is configured; the list then stays empty until the flag is cleared.
    m_estado.ZUVDOCvCargadoIMGplantillas = true;
}

void APLwDocumentos::BotonAgregarMenuImagLST_Vista(int fila)
{
    if (fila <= 0)
        return;
    const ui::CursorEspera espera;
    // A damaged or vanished template previews empty.
    BotonAgregarMenuImagIMG->setImagen(
        core::leerImagen(BotonAgregarMenuImagLST->celda(fila, 2), data::Lectura::Enlace::Compartida)
            .imagen);
}

void APLwDocumentos::BotonAgregarMenuImagBTN_Click()
{
    const int fila = BotonAgregarMenuImagLST->filaSeleccionada();
    if (fila == 0)
        return;
    const ui::CursorEspera espera;
    // The path comes from the hidden column and the name from the visible one. The last argument
    // must match the one used for the preview, so that the picture added is read under the same
    // rule as the picture shown.
    proModulo_Imagen_Agregar(BotonAgregarMenuImagLST->celda(fila, 2),
                             BotonAgregarMenuImagLST->celda(fila, 1), false,
                             data::Lectura::Enlace::Compartida);
    BotonAgregarMenuImagLST->limpiarSeleccion();
    proMenuAgregar_Ocultar();
}

} // namespace editor

/*
 * Draws the active rows of a field grid as controls on an inner page and lets the user select,
 * move, add and remove them. Loading goes from grid to controls, while drops and moves also write
 * to the grid, whose rows hold centimetres where the controls are placed in twips. The selection
 * record, its rectangle and the page height are shared state that the methods must change
 * together. A press on a field or on the empty page first makes an input outside the page give up
 * the focus, and goes no further if that input's check refuses.
 */
#include "designer/PaginaDisenoCampos.h"

#include "core/ErrorRegistro.h"
#include "core/Regional.h"
#include "data/Errores.h"
#include "data/Sesion.h"
#include "designer/MotorGeometria.h"
#include "documents/AplicarPlantilla.h"
#include "documents/PaginaCampos.h"
#include "documents/VerificarEntrada.h"
#include "structures/Campo.h"
#include "structures/GuardarEstructura.h"
#include "structures/ModeloCampos.h"
#include "structures/NombreCampo.h"
#include "structures/RevisionLlenado.h"
#include "structures/TiposCampo.h"
#include "ui/Aspecto.h"
#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/FocoCampos.h"
#include "ui/Mensajes.h"
#include "ui/Twips.h"

#include <QDropEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include <cmath>

namespace designer
{

namespace
{

using namespace documents::arreglo;
using documents::PaginaCampos;
namespace controles = documents::controles;
using documents::RectTwips;
using structures::ControlConfigurado;

// Logged as the routine for every row failure, those met while dropping a new field included.
const QString kRutinaPagina = QStringLiteral("proModulo_Documento_LoadLST");

// These sizes are in twips. The two buttons of 390 fill the bar's 780 exactly, so the widths have
// to change together.
constexpr int kBarraAncho = 780;
constexpr int kBarraAlto = 330;
constexpr int kBarraBotonAncho = 390;
// Below a dropped field the page keeps 5 cm of room.
constexpr double kMargenInferiorSoltar = 2834.6458;
constexpr ui::ColorVB kBordeMover = ui::paleta::kPlata;

// Rounds each of the four figures by itself, so the far edge can differ by one from the rounded
// true edge: a left of 10.4 and a width of 5.4 give 10 and 5, ending at 15, while 15.8 would round
// to 16.
QRect rectEntero(const RectTwips &r)
{
    return QRect(qRound(r.Lateral), qRound(r.Superior), qRound(r.Ancho), qRound(r.Alto));
}

// Every array a field's controls can stand in.
const QList<documents::Arreglo> &arreglosCampo()
{
    // Built once, on the first call. An array of field controls missing from this list would keep
    // its widgets on the page after descargarCampo, as that method goes by this list alone. The
    // date stamp's ETQ label is not in it.
    static const QList<documents::Arreglo> todos = {TTL,    MCO, TXT,    MEM,    NUM,   NUMdw,
                                                    NUMup,  OSN, FCH,    FCHbtn, IMG,   LST,
                                                    LSTbtn, BBD, BBDbtn, CAL,    CALbtn};
    return todos;
}

// The way the page keeps a kind's value; none for a code of no kind.
structures::FormaValor forma(const structures::DescriptorCampo *tipo)
{
    return tipo ? tipo->forma() : structures::FormaValor::Ninguna;
}

// A yes/no or a picture shows its value as a picture.
bool valorEnImagen(const structures::DescriptorCampo *tipo)
{
    return forma(tipo) == structures::FormaValor::SiNo ||
           forma(tipo) == structures::FormaValor::Imagen;
}

} // namespace

// The window is held by reference and has to outlive the page. The inner page is built first
// because the frame and the bar are its children; Qt's parent ownership frees them all with this
// widget. The height comes last, since it sizes both the inner page and this widget.
PaginaDisenoCampos::PaginaDisenoCampos(structures::AnfitrionDiseno &anfitrion, QWidget *parent)
    : PaginaDiseno(parent), m_anfitrion(anfitrion)
{
    setObjectName("PaginaDiseno");
    m_pagina = new PaginaCampos(*this, this);
    m_pagina->move(0, 0);

    // Kept behind the field's controls: a light band around the field.
    m_seleccionMarco = new QFrame(m_pagina);
    m_seleccionMarco->setObjectName("DocumentoSEL_MCO");
    m_seleccionMarco->setFrameShape(QFrame::NoFrame);
    ui::fondo(m_seleccionMarco, ui::paleta::kGrisFondo);
    m_seleccionMarco->hide();
    bordeSeleccion(false);
    construirBarra();
    setAcceptDrops(true);
    fijarAltoTwips(PaginaCampos::kAltoInicial);
}

// Builds the bar hidden. It stays one widget for all fields: selecting a field moves it and shows
// it, and clearing the selection hides it again.
void PaginaDisenoCampos::construirBarra()
{
    m_barra = new QFrame(m_pagina);
    m_barra->setObjectName("DocumentoSEL_BRR");
    ui::fondo(m_barra, ui::paleta::kGrisBorde);
    ui::Twips::colocar(m_barra, 0, 0, kBarraAncho, kBarraAlto);
    struct Boton {
        const char *ayuda;
        const char *texto;
        ui::ColorVB encima;
    };
    const Boton botones[2] = {{"Configuración", "\u2261", ui::paleta::kGris},
                              {"Eliminar", "\u2715", ui::paleta::kRojoFalta}};
    // The loop counts from 0 but the buttons are named and reported from 1, so i = 1 is placed at
    // 390 twips and calls DocumentoSEL_BTN_Click(2), the delete case.
    for (int i = 0; i < 2; ++i) {
        ui::BotonPlano *b =
            ui::boton(m_barra, ui::nombreArreglo("DocumentoSEL_BTN", i + 1), QString());
        b->setText(QString::fromUtf8(botones[i].texto));
        b->setToolTip(QString::fromUtf8(botones[i].ayuda));
        // A click on the bar must not take the focus from the input being typed in.
        b->setFocusPolicy(Qt::NoFocus);
        b->setColores(ui::vbColor(ui::paleta::kGrisFondo), ui::vbColor(botones[i].encima),
                      ui::vbColor(ui::paleta::kGrisCarbon), ui::vbColor(ui::paleta::kBlanco));
        ui::Twips::colocar(b, i * kBarraBotonAncho, 0, kBarraBotonAncho, kBarraAlto);
        connect(b, &QPushButton::clicked, this, [this, i] { DocumentoSEL_BTN_Click(i + 1); });
        m_barraBoton[i] = b;
    }
    m_barra->hide();
}

// Writes the whole style sheet anew for either state. The rule names the frame's object name, so
// renaming the frame in the constructor without changing it here would lose both background and
// border.
void PaginaDisenoCampos::bordeSeleccion(bool punteado)
{
    const QString fondo = ui::vbColor(ui::paleta::kGrisFondo).name();
    m_seleccionMarco->setStyleSheet(
        punteado ? QString("QFrame#DocumentoSEL_MCO { background: %1; border: 1px dotted %2; }")
                       .arg(fondo, ui::vbColor(kBordeMover).name())
                 : QString("QFrame#DocumentoSEL_MCO { background: %1; border: none; }").arg(fondo));
    // Keeps the border colour readable as a property beside the style sheet. An invalid QVariant
    // removes a dynamic property, so it exists just while the dotted border shows.
    m_seleccionMarco->setProperty("BorderColor",
                                  punteado ? QVariant(qint64(kBordeMover)) : QVariant());
}

// ---- the field controls' host --------------------------------------------------

QString PaginaDisenoCampos::nombreVentana() const
{
    return documents::kVentanaDiseno;
}

QWidget *PaginaDisenoCampos::ventanaAnfitriona()
{
    return window();
}

QDate PaginaDisenoCampos::fechaSesion() const
{
    return data::sesion().ZUVGLvSesionFecha;
}

QString PaginaDisenoCampos::carpetaPlantillas() const
{
    return data::sesion().ZUVGLvCarpetaPlantillas;
}

QString PaginaDisenoCampos::usuarioNombre() const
{
    return data::sesion().ZUVGLvUsuarioNombre;
}

bool PaginaDisenoCampos::registraCambios() const
{
    return m_anfitrion.ZUVADMvPlantillaModo() != 0;
}

// The change flag is raised before the signal goes out, so a slot that reads it already finds it
// set. The array that changed is not passed on, just the field's index.
void PaginaDisenoCampos::campoCambiado(documents::Arreglo, int indice)
{
    m_anfitrion.fijarPlantillaCambios(true);
    Q_EMIT valorCambiado(indice);
}

void PaginaDisenoCampos::seleccionarCampo(int indice)
{
    // A field's box took the focus from an input of the window that refused
    // what it holds: the input gets the focus back, and its field stays the
    // one chosen.
    if (!dejarEntrada())
        return;
    proDocumentoSEL_Alternar(indice);
}

bool PaginaDisenoCampos::dejarEntrada()
{
    // A press on the page that takes no focus (a field's title, the page's
    // empty parts) still leaves the input typed in: the focus leaves it
    // first, so that its check judges it while its field is still the one
    // chosen. Refused, it gets the focus back and the choice stays.
    const QWidget *foco = window()->focusWidget();
    // Nothing is asked when the focus is on this widget or inside it, or when a refusal is already
    // under way. Otherwise moving the focus makes the outside input run its check.
    if (foco && foco != this && !isAncestorOf(foco) && !ui::rechazoEnCurso(this))
        m_anfitrion.enfocarDocumentoFRM();
    // Asked again, because the focus change just above may itself have started a refusal.
    return !ui::rechazoEnCurso(this);
}

int PaginaDisenoCampos::campoSeleccionado() const
{
    return m_seleccion.ZUVADMvSeleccionIndice;
}

void PaginaDisenoCampos::cerrarMenuEmergente()
{
    m_anfitrion.proMenu_Cerrar();
}

// ---- page build ------------------------------------------------------------------

void PaginaDisenoCampos::seguirPagina()
{
    // The inner page sits at 0,0 with no layout around it, so this widget has to be resized by
    // hand after each height change or it would clip the page.
    resize(m_pagina->size());
}

// Sets the remembered height, the inner page and this widget in one go. The arrow key limits are
// worked out from m_alto, so a height set on the inner page alone would leave them behind.
void PaginaDisenoCampos::fijarAltoTwips(int alto)
{
    m_alto = alto;
    m_pagina->fijarAltoPagina(alto);
    seguirPagina();
}

void PaginaDisenoCampos::registrarFalloFila(int fila, const QString &descripcion,
                                            const QString &detalle)
{
    // The description is filled in after the row number, so a percent sign inside it is not taken
    // for a marker. Row 3 gives "Fila 3 de la lista de campos: " and then the description.
    core::proErrorRegistrar(data::Errores::kAplicacion,
                            QString("Fila %1 de la lista de campos: %2").arg(fila).arg(descripcion),
                            "Clinara", nombreVentana(), kRutinaPagina, usuarioNombre(), detalle,
                            window(), false);
}

// Rebuilds the page from the grid in a fixed order: unload, start, draw the rows, finish, set the
// counters for the next drop, then size, scroll and show. The page stays hidden meanwhile, so no
// half-built state is seen.
void PaginaDisenoCampos::proModulo_Documento_LoadLST(int desplazamiento)
{
    hide();
    proModulo_Documento_Descargar();
    m_pagina->iniciarPagina();
    const structures::ModeloCampos &grid = m_anfitrion.PanelCamposLST();
    const int filas = grid.filas();
    for (int fila = 1; fila <= filas; ++fila) {
        // The row number serves as the index of the field's controls. Inactive rows are skipped
        // without closing the gap: with row 3 of 4 inactive, the page holds fields 1, 2 and 4.
        const structures::CampoRegistro r = grid.fila(fila);
        if (!r.Activo)
            continue;
        const documents::CampoActual c = documents::campoActualDesde(r);
        // A failing row is left out whole; the rest of the page is built.
        if (!m_pagina->construirFila(fila, c)) {
            registrarFalloFila(fila, m_pagina->ultimoError(), r.Campo);
            descargarCampo(fila);
        } else if (!structures::esTipoCampo(c.Objeto)) {
            // A row of an unknown kind built without error is just logged. What was drawn for it
            // stays, unlike the failing row above, whose controls are removed.
            registrarFalloFila(fila, QString("El tipo de campo \"%1\" no existe.").arg(c.Objeto),
                               r.Campo);
        }
    }
    // Read before the page is finished and handed back afterwards, so a field dropped later
    // carries on the tab order from the last row.
    const int tab = m_pagina->estadoCarga().ZUVDOCvOrdenTab;
    m_pagina->terminarPagina();
    // A drop goes on from here.
    m_pagina->prepararFila(filas + 1, tab);
    m_alto = m_pagina->altoTwips();
    seguirPagina();
    // The scroll range is fitted to the new height first, then the caller's position is set
    // against it.
    m_anfitrion.proFormUI_ScrollAjustar();
    m_anfitrion.fijarPosicionScroll(desplazamiento);
    m_pagina->show();
    show();
}

// The selection goes before the controls do, because its frame, bar and index refer to a field
// about to vanish. Passing true leaves the list's own row selection alone. Both counters then
// restart from zero.
void PaginaDisenoCampos::proModulo_Documento_Descargar()
{
    if (m_seleccion.ZUVADMvSeleccion)
        proDocumentoSEL_Quitar(true);
    m_pagina->proModulo_Documento_Descargar();
    m_pagina->prepararFila(0, 0);
}

void PaginaDisenoCampos::proModulo_Documento_Limpiar()
{
    m_pagina->proModulo_Documento_Limpiar();
}

void PaginaDisenoCampos::subDocumentoOBJ_LoadFecha()
{
    // A new structure's page: the date stamp alone, the lowest field forgotten.
    m_pagina->iniciarPagina();
    // Applies the height last set once more, so that after the restart the inner page and this
    // widget agree on it.
    fijarAltoTwips(m_alto);
    m_pagina->show();
}

// Asks all 17 arrays to drop the index whatever the field's kind, so a row that failed halfway
// leaves no stray control. The grid row is not touched.
void PaginaDisenoCampos::descargarCampo(int indice)
{
    // Index 0 holds the date stamp and the arrays' templates, which must outlive any single field.
    if (indice == 0)
        return;
    for (documents::Arreglo a : arreglosCampo())
        m_pagina->quitarElemento(a, indice);
}

// ---- what the window reads and writes ---------------------------------------------

QString PaginaDisenoCampos::tipo(int indice) const
{
    const std::optional<documents::CampoPagina> c = m_pagina->campo(indice);
    return c ? c->titulo.codigo : QString();
}

QWidget *PaginaDisenoCampos::controlValor(int indice) const
{
    // The date stamp has no kind to look up; its value is the ETQ label. For other indices the
    // kind names the array, and a kind without a value array gives null, which callers have to
    // check.
    if (indice == 0)
        return m_pagina->control(ETQ, 0);
    const structures::DescriptorCampo *k = m_pagina->descriptorCampo(indice);
    return k && k->arregloValor() ? m_pagina->control(*k->arregloValor(), indice) : nullptr;
}

QWidget *PaginaDisenoCampos::controlConfigurado(int indice, ControlConfigurado control) const
{
    switch (control) {
    case ControlConfigurado::PasoAbajo:
        return m_pagina->control(NUMdw, indice);
    case ControlConfigurado::PasoArriba:
        return m_pagina->control(NUMup, indice);
    case ControlConfigurado::Lista:
        return m_pagina->control(LST, indice);
    case ControlConfigurado::Busqueda:
        return m_pagina->control(BBD, indice);
    case ControlConfigurado::Igual:
        return m_pagina->control(CALbtn, indice);
    }
    return nullptr;
}

QList<int> PaginaDisenoCampos::indices() const
{
    // The date stamp's title is the array's template: on the page once drawn.
    QList<int> r;
    for (int i : m_pagina->indices(TTL))
        if (tieneCampo(i))
            r << i;
    return r;
}

bool PaginaDisenoCampos::tieneCampo(int indice) const
{
    const QWidget *titulo = m_pagina->control(TTL, indice);
    // Element 0 exists even when no date stamp is drawn, so for it visibility decides. It is asked
    // relative to the inner page, because isVisible would answer false whenever the page itself is
    // hidden, as during a load.
    return titulo && (indice != 0 || titulo->isVisibleTo(m_pagina));
}

// Takes a snapshot of one field from its live widgets. An index with no title gives a default
// record, and parts the field does not have keep their default values, so a caller sees blanks and
// not an error.
structures::ControlCampo PaginaDisenoCampos::campo(int indice) const
{
    structures::ControlCampo r;
    const auto *titulo = m_pagina->control<QLabel>(TTL, indice);
    if (!titulo)
        return r;
    const structures::DescriptorCampo *k =
        indice == 0 ? nullptr : m_pagina->descriptorCampo(indice);
    r.tituloTexto = titulo->text();
    r.tituloTag = controles::tag(titulo).toString();
    r.tituloColor = ui::vbColor(titulo->palette().color(QPalette::WindowText));
    r.titulo = rectEntero(controles::rectTwips(titulo));
    // A kind that is title alone has its frame left out of the snapshot even if an MCO control
    // exists at the index.
    if (const QWidget *marco = m_pagina->control(MCO, indice); marco && !(k && k->soloTitulo())) {
        r.marco = rectEntero(controles::rectTwips(marco));
        r.marcoTag = controles::tag(marco).toString();
    }
    QWidget *valor = controlValor(indice);
    if (valor) {
        r.valor = rectEntero(controles::rectTwips(valor));
        if (auto *e = qobject_cast<QLineEdit *>(valor)) {
            r.valorTexto = e->text();
            // Drops the vertical bits, so an edit aligned right and centred vertically is reported
            // simply as right.
            r.alineacion = e->alignment() & Qt::AlignHorizontal_Mask;
        } else if (auto *m = qobject_cast<QPlainTextEdit *>(valor)) {
            r.valorTexto = m->toPlainText();
        } else if (auto *l = qobject_cast<QLabel *>(valor)) {
            r.valorTexto = l->text();
            if (valorEnImagen(k))
                r.imagen = l->pixmap().toImage();
        }
        // The date stamp's label (no kind) keeps only its text.
        if (const std::optional<documents::CampoPagina> c = m_pagina->campo(indice);
            c && indice != 0) {
            r.valorTag = c->adaptador().textoTag(*c);
            r.valorLinea = c->adaptador().lineaPuesta(*c);
        }
    }
    // Copies a control's tag, and its tooltip where wanted, if the field has that control;
    // otherwise both targets stay empty.
    auto leer = [&](ControlConfigurado control, QString *destino, QString *ayuda) {
        if (const QWidget *w = controlConfigurado(indice, control)) {
            *destino = controles::tag(w).toString();
            if (ayuda)
                *ayuda = w->toolTip();
        }
    };
    leer(ControlConfigurado::PasoAbajo, &r.pasoAbajoTag, &r.pasoAbajoAyuda);
    leer(ControlConfigurado::PasoArriba, &r.pasoArribaTag, &r.pasoArribaAyuda);
    // The list's tag is read only for a kind whose value is kept in LST. fijarControlConfigurado
    // sets the same condition on writing.
    if (k && k->arregloValor() == structures::Arreglo::LST)
        leer(ControlConfigurado::Lista, &r.listaTag, nullptr);
    leer(ControlConfigurado::Busqueda, &r.busquedaTag, nullptr);
    leer(ControlConfigurado::Igual, &r.igualTag, &r.igualAyuda);
    return r;
}

// The one way values get into fields, for ponerValor as if typed and for fijarValor silently.
// Index 0 and fields without a value control are passed over.
void PaginaDisenoCampos::poner(int indice, const documents::ValorCampo &valor, bool comoTecleo)
{
    const std::optional<documents::CampoPagina> c =
        indice == 0 ? std::nullopt : m_pagina->campo(indice);
    if (!c || !c->valor)
        return;
    // Typed in, the text goes through the page's change handling, and the
    // value held is set after it.
    const QSignalBlocker bloqueo(comoTecleo ? nullptr : c->valor);
    // The blocker stands until the method returns, so it covers this write. Made from a null
    // pointer it blocks nothing, and the control's signals run as they would for typing.
    c->adaptador().poner(*c, valor);
}

void PaginaDisenoCampos::ponerValor(int indice, const QString &texto, const QVariant &tag,
                                    const QString &linea)
{
    poner(indice, {texto, tag, linea}, true);
}

QStringList PaginaDisenoCampos::aplicarPlantilla(const QStringList &lineas, const QString &nombre)
{
    // The record-entry page's own reading and verdict: a template's value
    // shows, holds and is refused alike on both pages.
    return documents::aplicarPlantilla(*m_pagina, lineas, [this, &nombre](const QString &problema) {
        core::proErrorRegistrar(data::Errores::kAplicacion, problema, "Clinara", nombreVentana(),
                                "proPanelPlantillas_Mostrar", usuarioNombre(), nombre,
                                ventanaAnfitriona(), false);
    });
}

QStringList PaginaDisenoCampos::valoresSinNumero() const
{
    return documents::verificacion::motivosSinNumero(*m_pagina);
}

void PaginaDisenoCampos::fijarValor(int indice, const QString &texto, const QString &tag)
{
    poner(indice, {texto, tag, {}}, false);
}

void PaginaDisenoCampos::fijarTamano(int indice, const QString &tamano,
                                     const QString &configuracion)
{
    if (indice != 0)
        m_pagina->fijarTamano(indice, tamano, configuracion);
}

void PaginaDisenoCampos::fijarTitulo(int indice, const QString &texto, const QString &tag)
{
    auto *t = m_pagina->control<QLabel>(TTL, indice);
    if (!t)
        return;
    t->setText(texto);
    controles::fijarTag(t, tag);
}

void PaginaDisenoCampos::fijarColorTitulo(int indice, qint64 colorVB)
{
    if (QWidget *t = m_pagina->control(TTL, indice))
        documents::colorTextoCampo(t, ui::ColorVB(colorVB));
}

// The format is kept as the frame's tag, the same one that campo reads back as marcoTag. A field
// without a frame ignores the call.
void PaginaDisenoCampos::fijarFormato(int indice, const QString &formato)
{
    if (QWidget *m = m_pagina->control(MCO, indice))
        controles::fijarTag(m, formato);
}

void PaginaDisenoCampos::fijarControlConfigurado(int indice, ControlConfigurado control,
                                                 const QString &tag, const QString &ayuda)
{
    if (control == ControlConfigurado::Lista) {
        const structures::DescriptorCampo *k = m_pagina->descriptorCampo(indice);
        if (!k || k->arregloValor() != structures::Arreglo::LST)
            return;
    }
    QWidget *w = controlConfigurado(indice, control);
    if (!w)
        return;
    controles::fijarTag(w, tag);
    // For the list and the search the help text is dropped and the tooltip stays as it was. The
    // two step buttons and the equals button take it.
    if (control != ControlConfigurado::Lista && control != ControlConfigurado::Busqueda)
        w->setToolTip(ayuda);
}

// ---- selection -----------------------------------------------------------------

void PaginaDisenoCampos::colocarSeleccion()
{
    // With a left of 970 and a width of 2060, the bar goes to 970 + 2060 - 795 = 2235 and ends at
    // 3015, which is 15 twips inside the rectangle's right edge at 3030.
    controles::ubicar(m_seleccionMarco, m_rectSeleccion);
    // The bar at the rectangle's top right corner.
    ui::Twips::mover(m_barra,
                     qRound(m_rectSeleccion.Lateral + m_rectSeleccion.Ancho - (kBarraAncho + 15)),
                     qRound(m_rectSeleccion.Superior + 15));
}

// Makes one field the chosen one and brings frame, bar, list and settings panel into line with it.
// With desdeLista the choice came from the list, so the list is not told again. An index of 0 or
// one without a title changes nothing.
void PaginaDisenoCampos::proDocumentoSEL_Seleccionar(int indice, bool desdeLista)
{
    auto *titulo = m_pagina->control<QLabel>(TTL, indice);
    if (indice == 0 || !titulo)
        return;
    const QString k = tipo(indice);
    if (structures::esTipoCampo(k))
        m_seleccion.ZUVADMvSeleccionObjeto = k;
    m_seleccion.ZUVADMvSeleccionIndice = indice;
    m_seleccion.ZUVADMvSeleccion = true;
    // A new choice always starts outside keyboard-move mode, even if the field chosen before was
    // in it.
    m_seleccion.ZUVADMvSeleccionMover = false;

    const RectTwips t = controles::rectTwips(titulo);
    // The rectangle is the title's grown by 30 twips on each side: a title at 1000 that is 2000
    // wide gives 970 and 2060.
    m_rectSeleccion = {t.Lateral - 30, t.Superior - 30, t.Ancho + 60, t.Alto + 60};
    colocarSeleccion();
    bordeSeleccion(false);
    // The frame goes under its siblings so it shows only as a band around the field. The bar has
    // to be raised, since controls created after it would otherwise cover it.
    m_seleccionMarco->lower();
    m_seleccionMarco->show();
    m_barra->raise();
    m_barra->show();

    if (!desdeLista) {
        // The list's row is cleared first and then set from the field's index, as row and index
        // are looked up apart.
        m_anfitrion.seleccionarFilaListaCampos(0);
        m_anfitrion.seleccionarFilaListaCampos(m_anfitrion.PanelCamposLST().filaDeIndice(indice));
    }
    // Read back from the list, so it has to come after the list was told. A result of 0 means no
    // row, and the open settings panel is then emptied and disabled instead of loaded.
    m_seleccion.ZUVADMvSeleccionFila = m_anfitrion.filaListaCampos();
    if (m_anfitrion.configuracionVisible()) {
        if (m_seleccion.ZUVADMvSeleccionFila != 0) {
            m_anfitrion.proPanelCampoCFG_Cargar();
            m_anfitrion.proPanelCampoCFG_Mostrar(m_seleccion.ZUVADMvSeleccionFila);
        } else {
            m_anfitrion.proPanelCampoCFG_Limpiar();
            m_anfitrion.proPanelCampoCFG_Deshabilitar();
        }
    }
    enfocarSeleccion();
}

// Returns true only when an input was really given the focus. Kinds with no value control, and
// disabled inputs, end at the second test.
bool PaginaDisenoCampos::enfocarSeleccion()
{
    if (!m_seleccion.ZUVADMvSeleccion)
        return false;
    const int indice = m_seleccion.ZUVADMvSeleccionIndice;
    // Yes/no, picture, separator and title fields leave the focus where it is.
    if (valorEnImagen(m_pagina->descriptorCampo(indice)))
        return false;
    QWidget *entrada = controlValor(indice);
    if (!entrada || !entrada->isEnabled())
        return false;
    entrada->setFocus();
    return true;
}

// Forgets the whole selection record, inactive-row marks included, and empties the settings panel
// if it is open. With desdeLista false the list's selection is cleared too.
void PaginaDisenoCampos::proDocumentoSEL_Quitar(bool desdeLista)
{
    m_seleccion = structures::SeleccionDiseno();
    bordeSeleccion(false);
    m_seleccionMarco->hide();
    m_barra->hide();
    if (!desdeLista)
        m_anfitrion.seleccionarFilaListaCampos(0);
    if (m_anfitrion.configuracionVisible()) {
        m_anfitrion.proPanelCampoCFG_Limpiar();
        m_anfitrion.proPanelCampoCFG_Deshabilitar();
    }
}

// The marks have to be set after the clearing, which replaces the whole record and would wipe
// them.
void PaginaDisenoCampos::marcarListaInactivo(int fila)
{
    proDocumentoSEL_Quitar(true);
    m_seleccion.ZUVADMvListaInactivo = true;
    m_seleccion.ZUVADMvListaInactivoFila = fila;
}

// Repeated clicks on field 3 select it, then switch on keyboard-move mode, then deselect it. A
// click on field 4 at any stage selects field 4 instead, out of move mode.
void PaginaDisenoCampos::proDocumentoSEL_Alternar(int indice)
{
    m_anfitrion.proMenu_Cerrar();
    if (!m_seleccion.ZUVADMvSeleccion || indice != m_seleccion.ZUVADMvSeleccionIndice) {
        proDocumentoSEL_Seleccionar(indice, false);
    } else if (m_seleccion.ZUVADMvSeleccionMover) {
        proDocumentoSEL_Quitar(false);
    } else {
        m_seleccion.ZUVADMvSeleccionMover = true;
        bordeSeleccion(true);
        m_anfitrion.enfocarDocumentoFRM();
    }
}

void PaginaDisenoCampos::DocumentoSEL_BTN_Click(int indice)
{
    m_anfitrion.proMenu_Cerrar();
    // Deleting hands the index, kind and list row of the selection to the window. The settings
    // button can open the panel but never closes it: when the panel is already visible, nothing
    // more happens.
    if (indice == 2) {
        m_anfitrion.proPanelCampos_Eliminar(m_seleccion.ZUVADMvSeleccionIndice,
                                            m_seleccion.ZUVADMvSeleccionObjeto,
                                            m_seleccion.ZUVADMvSeleccionFila);
    } else if (indice == 1 && !m_anfitrion.configuracionVisible() &&
               m_anfitrion.configuracionDisponible()) {
        m_anfitrion.pulsarConfiguracion();
    }
}

void PaginaDisenoCampos::DocumentoPAG_Click()
{
    if (DocumentoFRM_Click())
        m_anfitrion.enfocarDocumentoFRM();
}

// Returns false when an outside input refused to give up the focus. The selection then stays, and
// DocumentoPAG_Click leaves the focus where it is.
bool PaginaDisenoCampos::DocumentoFRM_Click()
{
    m_anfitrion.proMenu_Cerrar();
    if (!dejarEntrada())
        return false;
    if (m_seleccion.ZUVADMvSeleccion)
        proDocumentoSEL_Quitar(false);
    return true;
}

bool PaginaDisenoCampos::emergenteAbierta() const
{
    return m_pagina->emergentes().emergenteAbierta();
}

void PaginaDisenoCampos::mousePressEvent(QMouseEvent *evento)
{
    // Presses no field control took: the page's empty parts.
    if (evento->button() != Qt::LeftButton) {
        PaginaDiseno::mousePressEvent(evento);
        return;
    }
    DocumentoPAG_Click();
    evento->accept();
}

// Arrows act only in keyboard-move mode. The step is worked out from the selection rectangle and
// the page's width and height, and a key that yields no step is ignored.
void PaginaDisenoCampos::teclaFlecha(int tecla, Qt::KeyboardModifiers modificadores)
{
    if (!m_seleccion.ZUVADMvSeleccion || !m_seleccion.ZUVADMvSeleccionMover)
        return;
    const std::optional<PasoFlecha> paso =
        pasoFlecha(tecla, modificadores, m_rectSeleccion, PaginaCampos::kAncho, m_alto);
    if (!paso)
        return;
    const QString accion = accionDeLado(paso->lado);
    // The step carries the side's new value, not a distance. With the settings panel open it is
    // written there as text with one decimal; otherwise the field is moved directly.
    if (m_anfitrion.configuracionVisible())
        m_anfitrion.escribirGeometriaPanel(
            accion, core::Format(core::redondearPar(double(paso->centimetros), 1)));
    else
        proDocumentoSEL_Mover(accion, paso->centimetros);
}

// ---- adding fields ----------------------------------------------------------------

void PaginaDisenoCampos::dragEnterEvent(QDragEnterEvent *evento)
{
    // Entering gets the same verdict as moving. Qt sends no further drag events to a widget that
    // did not accept the entry.
    dragMoveEvent(evento);
}

void PaginaDisenoCampos::dragMoveEvent(QDragMoveEvent *evento)
{
    // Any drag over the page closes the kind menu; only a kind button's lands.
    m_anfitrion.ocultarMenuAgregarCampo();
    if (m_anfitrion.ZUVLCvFormDatosProceso() == 1 && structures::leerArrastre(evento->mimeData()))
        evento->acceptProposedAction();
    else
        evento->ignore();
}

void PaginaDisenoCampos::dropEvent(QDropEvent *evento)
{
    const std::optional<structures::ArrastreCampo> a = structures::leerArrastre(evento->mimeData());
    if (!a) {
        evento->ignore();
        return;
    }
    // The drop point is in this widget's pixels. It is mapped to the inner page and turned into
    // twips, the unit the field geometry uses.
    const QPoint enPagina = m_pagina->mapFrom(this, evento->position().toPoint());
    const QPoint twips(ui::Twips::dePixeles(enPagina.x()), ui::Twips::dePixeles(enPagina.y()));
    if (DocumentoPAG_DragDrop(*a, twips))
        evento->acceptProposedAction();
    else
        evento->ignore();
}

// Counts up from the index until a name is both free and accepted by the name check. With index 5
// and rows named "CPO5" and "cpo6", the result is "cpo7".
QString PaginaDisenoCampos::nombreNuevo(int indice) const
{
    const QVector<structures::CampoRegistro> &filas = m_anfitrion.PanelCamposLST().registros();
    auto usado = [&filas](const QString &nombre) {
        for (const structures::CampoRegistro &r : filas)
            if (r.Campo.compare(nombre, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    for (int n = indice;; ++n) {
        const QString nombre = QStringLiteral("cpo") + QString::number(n);
        if (!usado(nombre) &&
            structures::revisarNombreCampo(nombre, structures::OrigenNombre::Nuevo) ==
                structures::NombreCampo::Valido)
            return nombre;
    }
}

// The mode and the field limit are checked before anything is added. If building the controls
// fails, the error is logged and the controls are removed, but the grid row stays and the result
// is still true.
bool PaginaDisenoCampos::DocumentoPAG_DragDrop(const structures::ArrastreCampo &arrastre,
                                               const QPoint &punto)
{
    if (m_anfitrion.ZUVLCvFormDatosProceso() != 1)
        return false;
    m_anfitrion.ocultarMenuAgregarCampo();
    structures::ModeloCampos &grid = m_anfitrion.PanelCamposLST();
    if (grid.filas() >= structures::kMaximoCampos) {
        ui::Mensajes::informar(window(),
                               "¡Upps lo siento!, un documento no puede tener más de 254 campos",
                               ui::IconoMensaje::Exclamacion);
        return false;
    }
    // Takes off the point where the button was gripped, so the field's corner lands where the
    // dragged button's corner was. Negative results become 0: a drop at 100 gripped at 250 gives
    // 0.
    const int izquierda = qMax(0, punto.x() - arrastre.agarre.x());
    const int arriba = qMax(0, punto.y() - arrastre.agarre.y());
    // The index comes from the page's counter and not from the number of grid rows, so it must not
    // be used as a row number.
    const int indice = m_pagina->estadoCarga().ZUVDOCvCampoIndice + 1;

    structures::CampoRegistro r = structures::campoInicial(arrastre.tipo);
    r.objINDX = indice;
    r.Campo = nombreNuevo(indice);
    r.Titulo = arrastre.titulo;
    // Margins are stored in centimetres with one decimal. At about 566.93 twips to the centimetre,
    // 1134 twips become 2.0.
    r.MLateral = float(core::redondearPar(izquierda / ui::Twips::porCentimetro, 1));
    r.MSuperior = float(core::redondearPar(arriba / ui::Twips::porCentimetro, 1));
    // Dropped near the right edge, the field comes in whole on the page: the
    // largest margin its width leaves, as its settings would take it.
    if (!structures::cabeEnAnchoPagina(r.MLateral, r.TAncho))
        r.MLateral = float(qMax(
            0.0,
            std::floor((ui::Twips::enCentimetros(structures::kAnchoPagina) - r.TAncho) * 10) / 10));
    // The row is added before the controls are built, so that a failure below can report
    // grid.filas() as the new row's number.
    grid.agregar(r);

    // The new input takes the tab position the counter holds; the counter stays.
    const documents::CampoActual c = documents::campoActualDesde(r);
    if (!m_pagina->agregarFila(indice, c)) {
        registrarFalloFila(grid.filas(), m_pagina->ultimoError(), r.Campo);
        descargarCampo(indice);
    }

    // Room below the new field, and never less than the lowest field needs.
    const int alto = qMax(qRound(c.MSuperior + c.TAlto + kMargenInferiorSoltar),
                          qRound(m_pagina->abajoCampos() + 600));
    // A field at 1000 twips and 300 high asks for 4135. If the lowest field ends at 5000, the
    // other bound of 5600 wins.
    fijarAltoTwips(alto);
    m_anfitrion.proFormUI_ScrollAjustar();
    if (!m_anfitrion.ZUVADMvFormDatosCambios() && m_anfitrion.ZUVLCvFormDatosProceso() != 0)
        m_anfitrion.proFormDatos_MarcarCambios(true);
    return true;
}

// ---- geometry engine ------------------------------------------------------------

void PaginaDisenoCampos::proDocumentoSEL_Mover(const QString &accion, float centimetros)
{
    // The value is the side's new position or size in centimetres, not an offset. It is applied to
    // the selection rectangle, then to the field's controls, and last to the grid cell. An unknown
    // action, no selection or a missing field leaves everything as it was.
    const std::optional<Lado> lado = ladoDeAccion(accion);
    const int indice = m_seleccion.ZUVADMvSeleccionIndice;
    if (!lado || !m_seleccion.ZUVADMvSeleccion || indice == 0 || !tieneCampo(indice))
        return;
    const double v = twipsDeMovimiento(centimetros);
    fijarLado(m_rectSeleccion, *lado, ladoSeleccion(*lado, v));
    colocarSeleccion();
    m_barra->raise();

    const QWidget *marco = m_pagina->control(MCO, indice);
    // Read before the loop, because the adjustments are worked out from the frame as it was and
    // the loop may move the frame itself.
    const RectTwips antes = marco ? controles::rectTwips(marco) : RectTwips();
    for (const AjusteControl &a : ajustesMovimiento(tipo(indice), *lado, v, antes)) {
        // The adjustments may name controls this field does not have; those are skipped. For the
        // others one side is replaced and the remaining three are kept.
        QWidget *w = m_pagina->control(a.arreglo, indice);
        if (!w)
            continue;
        RectTwips r = controles::rectTwips(w);
        fijarLado(r, a.lado, a.valor);
        controles::ubicar(w, r);
    }
    // A lowered value box still shows its line whole.
    for (documents::Arreglo a : {TXT, NUM})
        if (QWidget *caja = m_pagina->control(a, indice); caja && marco)
            controles::mostrarLineaEntera(caja,
                                          controles::interiorMarco(controles::rectTwips(marco)));

    // Indexed by the side's numeric value, so this order has to match the order of Lado: left,
    // top, width, height.
    static const int columnas[] = {structures::ColCampos::MLateral,
                                   structures::ColCampos::MSuperior, structures::ColCampos::TAncho,
                                   structures::ColCampos::TAlto};
    // Harmless when no grid row is selected.
    m_anfitrion.PanelCamposLST().fijarCelda(m_seleccion.ZUVADMvSeleccionFila, columnas[int(*lado)],
                                            centimetros);
    // Marks the form as changed once only, and not while the form's process is 0.
    if (!m_anfitrion.ZUVADMvFormDatosCambios() && m_anfitrion.ZUVLCvFormDatosProceso() != 0)
        m_anfitrion.proFormDatos_MarcarCambios(true);
}

} // namespace designer

// The loaders that build a row of the page, where its controls go and their tab order.
#include "core/ErrorRegistro.h"
#include "core/LecturaImagen.h"
#include "data/Errores.h"
#include "documents/AspectoPagina.h"
#include "documents/EventosCampos.h"
#include "documents/LectorListas.h"
#include "documents/PaginaCampos.h"
#include "structures/LimitesNumero.h"
#include "structures/TiposCampo.h"
#include "ui/AjusteTexto.h"
#include "ui/Plataforma.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>

namespace documents
{

using namespace arreglo;
using namespace aspecto;
using namespace controles;

// Loads title, frame and then the kind's own control, stopping with nullptr at the first that
// fails. The cast is unchecked, so T must be the class the array really holds. The frame leaves
// its own rectangle in m_ultimoRect; a kind that wants another sets it afterwards.
template <class T> T *PaginaCampos::tituloMarcoY(Arreglo arreglo)
{
    if (!subDocumentoOBJ_LoadTTL() || !subDocumentoOBJ_LoadMCO())
        return nullptr;
    return static_cast<T *>(cargar(arreglo));
}

// Reads m_campoActual, so it only makes sense while a row is being built. With TAlto 600 a 375 box
// keeps its 375; with TAlto 400 it is cut to 220.
double PaginaCampos::altoCajaEnMarco(int plantilla) const
{
    // A low frame gets a lower box: its line is then fitted inside the frame.
    return std::min(double(plantilla), double(m_campoActual.TAlto) - 180.0);
}

// The rectangle stays behind as the row's working one, and construirFila takes the row's bottom
// from it. The last call in a loader is therefore the one that counts.
void PaginaCampos::colocarUltimo(QWidget *control, const RectTwips &r)
{
    m_ultimoRect = r;
    ubicar(control, r);
}

// Chains the control after the last one that took a tab place, so rows must be built in the order
// the user is to walk them. TabIndex is the row's count, which has gaps where a row has no control
// to tab to.
void PaginaCampos::asignarTab(QWidget *control)
{
    control->setProperty("TabIndex", m_ordenTab);
    if (m_ultimoTab)
        QWidget::setTabOrder(m_ultimoTab, control);
    m_ultimoTab = control;
}

// The page's loaders as a kind's descriptor asks for them.
class PaginaCampos::CargadorPagina : public structures::ConstructorCampo
{
public:
    // Lives for one construirFila call. Its methods take no row because the loaders read it from
    // m_campoIndice and m_campoActual, which must be set before the descriptor starts.
    explicit CargadorPagina(PaginaCampos &pagina) : m_pagina(pagina) {}

    bool construirTitulo() override { return m_pagina.subDocumentoOBJ_LoadTTL(); }
    bool construirSeparador() override { return m_pagina.subDocumentoOBJ_LoadSEP(); }
    bool construirTexto() override { return m_pagina.subDocumentoOBJ_LoadTXT(); }
    bool construirMemo() override { return m_pagina.subDocumentoOBJ_LoadMEM(); }
    bool construirNumero(bool escalonado) override
    {
        return m_pagina.subDocumentoOBJ_LoadNUM(escalonado);
    }
    bool construirLista(bool desdeBD) override { return m_pagina.subDocumentoOBJ_LoadLST(desdeBD); }
    bool construirSiNo() override { return m_pagina.subDocumentoOBJ_LoadOSN(); }
    bool construirFecha() override { return m_pagina.subDocumentoOBJ_LoadFCH(); }
    bool construirImagen() override { return m_pagina.subDocumentoOBJ_LoadIMG(); }
    bool construirBusqueda() override { return m_pagina.subDocumentoOBJ_LoadBBD(); }
    bool construirCalculo() override { return m_pagina.subDocumentoOBJ_LoadCAL(); }

private:
    PaginaCampos &m_pagina;
};

// Builds one row through its kind's descriptor and returns false if a loader fails. Controls
// loaded before the failure are not removed here.
bool PaginaCampos::construirFila(int indice, const CampoActual &campo)
{
    m_campoIndice = indice;
    ++m_ordenTab;
    m_campoActual = campo;
    // An unknown code builds nothing but keeps its index and tab position.
    CargadorPagina cargador(*this);
    const structures::DescriptorCampo *tipo = campo.Objeto.descriptor();
    const bool ok = !tipo || tipo->construir(cargador);
    // The bottom only ever grows, and a failed row leaves it alone. With MSuperior 1000 and TAlto
    // 600, a text box counts to 1855, a stepped number to 1885 (its up button is placed last) and
    // a yes/no field to 1915.
    if (ok)
        // A title places no working rectangle: its label counts for the height.
        m_abajo =
            std::max(m_abajo, tipo && tipo->soloTitulo() ? rectTwips(control(TTL, indice)).abajo()
                                                         : m_ultimoRect.abajo());
    // Emptied on failure too, so no later call works with the measures of a finished row.
    m_campoActual = CampoActual();
    return ok;
}

// Places the date stamp on row 0, whose controls are taken as already present instead of being
// loaded. It borrows m_campoActual for the measures and empties it at the end, and it uses up no
// tab position.
void PaginaCampos::subDocumentoOBJ_LoadFecha()
{
    CampoActual &c = m_campoActual;
    c.MLateral = twipsDeCentimetros(1.0f);
    c.MSuperior = twipsDeCentimetros(0.5f);
    c.TAncho = twipsDeCentimetros(6.5f);
    c.TAlto = twipsDeCentimetros(0.6f);

    QWidget *titulo = control(TTL, 0);
    ubicar(titulo, {c.MLateral, c.MSuperior, c.TAncho, 300});
    fijarTag(
        titulo,
        structures::TituloCampo{structures::kNombreSelloFecha, structures::kETFCH, true}.texto());
    static_cast<QLabel *>(titulo)->setText(structures::kNombreSelloFecha);
    titulo->show();

    // 315 is the title's 300 plus a gap of 15, the same offset the ordinary rows use. This
    // rectangle keeps the designed width; only the copy given to the label is widened.
    m_ultimoRect = {c.MLateral, c.MSuperior + 315, c.TAncho, c.TAlto};
    QWidget *marco = control(MCO, 0);
    ubicar(marco, m_ultimoRect);
    // Placed although hidden, so the frame's geometry still matches the stamp.
    marco->hide();

    // The designed 6.5 cm do not hold every day's stamp in the page's font
    // ("Miércoles 16/DIC/2026, 10:33:58 AM"): the stamp grows to its text.
    auto *valor = control<QLabel>(ETQ, 0);
    valor->setText(textoSelloFecha(m_anfitrion.fechaSesion(), ui::plataforma().ahora().time()));
    RectTwips sello = m_ultimoRect;
    sello.Ancho = std::max(sello.Ancho,
                           double(ui::Twips::dePixeles(ui::anchoNecesario(*valor, valor->text()))));
    ubicar(valor, sello);
    valor->show();

    m_abajo = std::max(m_abajo, m_ultimoRect.abajo());
    c = CampoActual();
}

bool PaginaCampos::subDocumentoOBJ_LoadTTL()
{
    auto *t = static_cast<QLabel *>(cargar(TTL));
    if (!t)
        return false;
    const CampoActual &c = m_campoActual;
    if (modoDiseno(m_anfitrion) && m_campoIndice != 0) {
        // The title covers the whole field, so a click anywhere on it selects it.
        ui::Iconos::manoEn(t);
        // The added 315 is the frame's offset under the title: with TAlto 600 the label is 915
        // high and ends exactly where the frame ends.
        ubicar(t, {c.MLateral, c.MSuperior, c.TAncho, c.TAlto + 315.0});
    } else {
        ubicar(t, {c.MLateral, c.MSuperior, c.TAncho, 300});
    }
    t->setText(c.Titulo);
    colorTexto(t, c.Requerido ? kTexto : kTextoOpcional);
    t->show();
    // The tag is what campoLeido reads the row's name, kind and required flag from. It must be
    // written before a loader calls elegirValor, which finds its adapter through it.
    fijarTag(t, etiquetaTitulo(c));
    return true;
}

bool PaginaCampos::subDocumentoOBJ_LoadMCO()
{
    QWidget *m = cargar(MCO);
    if (!m)
        return false;
    const CampoActual &c = m_campoActual;
    // Until a loader places something else, the frame is the row's working rectangle; a separator
    // keeps it as such.
    colocarUltimo(m, {c.MLateral, c.MSuperior + 315.0, c.TAncho, c.TAlto});
    m->show();
    return true;
}

bool PaginaCampos::subDocumentoOBJ_LoadSEP()
{
    if (!subDocumentoOBJ_LoadTTL() || !subDocumentoOBJ_LoadMCO())
        return false;
    // Only the outline over the white page.
    control(MCO, m_campoIndice)->setAutoFillBackground(false);
    return true;
}

bool PaginaCampos::subDocumentoOBJ_LoadTXT()
{
    auto *e = tituloMarcoY<QLineEdit>(TXT);
    if (!e)
        return false;
    const CampoActual &c = m_campoActual;
    // Measured from the frame, which starts at MSuperior + 315: 120 free on the left, right and
    // top, and 60 below.
    colocarUltimo(e, {c.MLateral + 120.0, c.MSuperior + 435.0, c.TAncho - 240.0, c.TAlto - 180.0});
    mostrarLineaEntera(e, interiorMarco(rectTwips(control(MCO, m_campoIndice))));
    // The size goes on before the value. QLineEdit cuts its text when a shorter limit is set,
    // whereas putting the value afterwards raises the limit for a longer text. Only stepped
    // numbers have a configuration to read, hence the empty one.
    fijarTamano(m_campoIndice, c.Tamano, QString());
    asignarTab(e);
    elegirValor(m_campoIndice, c.DatosPREDET);
    e->show();
    // Connected after the initial value is put, so filling the box does not go through this
    // connection. The other boxes keep the same order.
    m_eventos->conectarCambio(e, TXT, m_campoIndice);
    return true;
}

bool PaginaCampos::subDocumentoOBJ_LoadMEM()
{
    auto *m = tituloMarcoY<QPlainTextEdit>(MEM);
    if (!m)
        return false;
    const CampoActual &c = m_campoActual;
    // Sits 90 inside the frame at top and bottom, not 120 and 60 as a one-line box does. The
    // field's size is not applied to a memo.
    colocarUltimo(m, {c.MLateral + 120.0, c.MSuperior + 405.0, c.TAncho - 240.0, c.TAlto - 180.0});
    asignarTab(m);
    elegirValor(m_campoIndice, c.DatosPREDET);
    m->show();
    m_eventos->conectarCambio(m, MEM, m_campoIndice);
    return true;
}

bool PaginaCampos::subDocumentoOBJ_LoadNUM(bool escalonado)
{
    auto *caja = tituloMarcoY<QLineEdit>(NUM);
    if (!caja)
        return false;
    const CampoActual &c = m_campoActual;
    const int i = m_campoIndice;
    if (!escalonado) {
        colocarUltimo(caja,
                      {c.MLateral + 120.0, c.MSuperior + 435.0, c.TAncho - 240.0, c.TAlto - 180.0});
    } else {
        // With TAncho 3000, measured from the field's left edge, the box runs from 120 to 1815,
        // the up button from 1905 to 2430 and the down button from 2445 to 2970.
        colocarUltimo(caja, {c.MLateral + 120.0, c.MSuperior + 435.0, c.TAncho - 1305.0,
                             altoCajaEnMarco(kAltoCajaNumero)});
        auto *abajo = static_cast<ui::BotonPlano *>(cargar(NUMdw));
        if (!abajo)
            return false;
        colocarUltimo(abajo,
                      {c.MLateral + c.TAncho - 555.0, c.MSuperior + 345.0, 525, c.TAlto - 60.0});
        botonCampo(abajo, "icoMin", "icoMinFocus");
        abajo->show();
        auto *arriba = static_cast<ui::BotonPlano *>(cargar(NUMup));
        if (!arriba)
            return false;
        colocarUltimo(arriba,
                      {c.MLateral + c.TAncho - 1095.0, c.MSuperior + 345.0, 525, c.TAlto - 60.0});
        botonCampo(arriba, "icoMax", "icoMaxFocus");
        arriba->show();
    }
    // Both stepper buttons must be loaded by now: fijarTamano tells a stepped number by them and
    // writes the step and limits in their tags.
    const structures::LimitesNumero limites = fijarTamano(i, c.Tamano, c.DatosCONFIG);
    mostrarLineaEntera(caja, interiorMarco(rectTwips(control(MCO, i))));
    // The format has to be in the frame before elegirValor, which reads it from there to write the
    // number's text.
    fijarTag(control(MCO, i), c.Formato);
    asignarTab(caja);
    // Only a stepped number starts from its limits; a plain one takes its default without them.
    const double valor = escalonado
                             ? valorInicialEscalonado(c.DatosPREDET, limites.minimo, limites.maximo)
                             : valorInicialNumero(c.DatosPREDET, true);
    elegirValor(i, valor);
    caja->show();
    m_eventos->conectarCambio(caja, NUM, i);
    return true;
}

// Applies a size to whatever the row has loaded, a text box or a number box, and returns the
// number's limits. Those are the size's range with step 1, unless a stepped number's configuration
// changes them.
structures::LimitesNumero PaginaCampos::fijarTamano(int indice, const QString &tamano,
                                                    const QString &configuracion)
{
    if (auto *e = control<QLineEdit>(TXT, indice)) {
        const int largo = largoTexto(tamano);
        // A size that gives no positive length leaves the box at kSinLimite instead of closing it
        // to typing.
        e->setMaxLength(largo > 0 ? largo : kSinLimite);
        e->setProperty(kPropiedadTamano, tamano);
    }
    const RangoTamano rango = rangoTamano(tamano);
    structures::LimitesNumero limites{1, rango.minimo, rango.maximo};
    auto *caja = control<QLineEdit>(NUM, indice);
    if (!caja)
        return limites;
    caja->setProperty(kPropiedadTamano, tamano);
    // Typing is held to the size by the whole number (numeroCabe): the box
    // takes the decimals that round it; a value shown already stays whole.
    caja->setMaxLength(std::max(kSinLimite, int(caja->text().size())));
    // Without both buttons it is a plain number: the size's range is returned and the
    // configuration is ignored.
    QWidget *abajo = control(NUMdw, indice);
    QWidget *arriba = control(NUMup, indice);
    if (!abajo || !arriba)
        return limites;
    // A stepped number's own limits win over its size's range.
    if (!configuracion.isEmpty())
        structures::leerLimitesNumero(configuracion, &limites);
    const QString paso = QString::number(limites.paso);
    // Each button carries the step and the one limit it moves towards. With step 1 and limits 0 to
    // 99, the down button gets 1 and 0, the up button 1 and 99.
    fijarTag(abajo, structures::PasoBoton{paso, QString::number(limites.minimo)}.texto());
    abajo->setToolTip("Min: " + QString::number(limites.minimo));
    fijarTag(arriba, structures::PasoBoton{paso, QString::number(limites.maximo)}.texto());
    arriba->setToolTip("Max: " + QString::number(limites.maximo));
    return limites;
}

bool PaginaCampos::subDocumentoOBJ_LoadOSN()
{
    auto *l = tituloMarcoY<QLabel>(OSN);
    if (!l)
        return false;
    const int i = m_campoIndice;
    control(MCO, i)->hide(); // a yes/no field shows no frame
    const CampoActual &c = m_campoActual;
    // The picture keeps the size it was loaded with, turned from pixels back into twips for
    // ubicar; only its position comes from the field.
    const QRect px = l->geometry();
    ubicar(l, {c.MLateral, c.MSuperior + 315.0, double(ui::Twips::dePixeles(px.width())),
               double(ui::Twips::dePixeles(px.height()))});
    // The whole field counts for the page's height, though the picture is smaller and the frame
    // hidden.
    m_ultimoRect = {c.MLateral, c.MSuperior + 315.0, c.TAncho, c.TAlto};
    ui::Iconos::manoEn(l);
    // In design mode the title covers this area as well, so the picture is brought to the front.
    l->raise();
    l->show();
    elegirValor(i, marcadoSiNo(c.DatosPREDET));
    return true;
}

bool PaginaCampos::subDocumentoOBJ_LoadFCH()
{
    const CampoActual &c = m_campoActual;
    const int i = m_campoIndice;
    auto *boton = tituloMarcoY<ui::BotonPlano>(FCHbtn);
    if (!boton)
        return false;
    // The button ends 30 short of the frame's right edge, and the box, at TAncho - 765 wide, stops
    // 90 before the button.
    ubicar(boton, {c.MLateral + c.TAncho - 555.0, c.MSuperior + 345.0, 525, c.TAlto - 60.0});
    botonCampo(boton, "icoFecha", "icoFechaFocus");
    boton->show();

    auto *caja = static_cast<QLineEdit *>(cargar(FCH));
    if (!caja)
        return false;
    ubicar(caja, {c.MLateral + 120.0, c.MSuperior + 435.0, c.TAncho - 765.0, altoCajaEnMarco(375)});
    mostrarLineaEntera(caja, interiorMarco(rectTwips(control(MCO, i))));
    // Taken from the frame's height and not from the box's, which may be lower: with TAlto 1000
    // the box is 375 high but the row counts 820.
    m_ultimoRect = {c.MLateral + 120.0, c.MSuperior + 435.0, c.TAncho - 765.0, c.TAlto - 180.0};
    asignarTab(caja);
    fijarTag(control(MCO, i), c.Formato);
    // A date's starting value comes from DatosCONFIG and the session's date, not from DatosPREDET
    // as in the other kinds.
    elegirValor(i, valorInicialFecha(c.DatosCONFIG, m_anfitrion.fechaSesion()));
    caja->show();
    m_eventos->conectarCambio(caja, FCH, i);
    return true;
}

// Puts the picture straight on the label, because the picture adapter's poner does nothing. A
// missing, invalid or unfound name still builds the row, with a tooltip; a file found but
// unreadable makes it fail.
bool PaginaCampos::subDocumentoOBJ_LoadIMG()
{
    auto *l = tituloMarcoY<QLabel>(IMG);
    if (!l)
        return false;
    const CampoActual &c = m_campoActual;
    colocarUltimo(l, {c.MLateral + 60.0, c.MSuperior + 375.0, c.TAncho - 120.0, c.TAlto - 120.0});
    ui::Iconos::manoEn(l);
    l->show();
    // Empty from the start, so the cases that find no picture can leave it as it is.
    fijarTag(l, QString());
    const ImagenPlantilla imagen =
        buscarImagenPlantilla(m_anfitrion.carpetaPlantillas(), c.DatosPREDET);
    switch (imagen.estado) {
    case ImagenPlantilla::Estado::SinNombre:
        l->setToolTip(ayudaImagenVacia());
        break;
    case ImagenPlantilla::Estado::NombreInvalido:
        // Never looked for outside the templates folder; noted for whoever
        // fixes the structure.
        core::proErrorRegistrar(data::Errores::kAplicacion,
                                QString("La imagen \"%1\" del campo %2 no es un nombre de "
                                        "archivo de la carpeta de plantillas.")
                                    .arg(c.DatosPREDET, c.Campo),
                                "Clinara", m_anfitrion.nombreVentana(), "subDocumentoOBJ_LoadIMG",
                                m_anfitrion.usuarioNombre(), c.DatosPREDET,
                                m_anfitrion.ventanaAnfitriona(), false);
        l->setToolTip(ayudaImagenNoEncontrada());
        break;
    case ImagenPlantilla::Estado::NoEncontrada:
        l->setToolTip(ayudaImagenNoEncontrada());
        break;
    case ImagenPlantilla::Estado::Encontrada: {
        // A file of the shared templates folder.
        const core::LecturaImagen leida =
            core::leerImagen(imagen.ruta, data::Lectura::Enlace::Compartida);
        if (leida.imagen.isNull())
            return falla(core::motivoImagen(leida, imagen.ruta));
        l->setPixmap(QPixmap::fromImage(leida.imagen));
        // Written only once the picture is on the label.
        fijarTag(l, QStringLiteral("[SAVE]"));
        break;
    }
    }
    return true;
}

// Shared by the list, search and calculation fields. The box comes back placed and in the tab
// order but neither shown nor connected: the caller does both after putting the value. The
// button's two pictures come from one name, as "icoDown" and "icoDownFocus".
QLineEdit *PaginaCampos::cajaConBoton(Arreglo caja, Arreglo boton, const QString &imagen)
{
    auto *b = tituloMarcoY<ui::BotonPlano>(boton);
    if (!b)
        return nullptr;
    const CampoActual &c = m_campoActual;
    ubicar(b, {c.MLateral + c.TAncho - 555.0, c.MSuperior + 345.0, 525, c.TAlto - 60.0});
    botonCampo(b, imagen, imagen + "Focus");
    b->show();
    auto *e = static_cast<QLineEdit *>(cargar(caja));
    if (!e)
        return nullptr;
    // The box keeps its template's height where the frame has room for it.
    ubicar(e, {c.MLateral + 120.0, c.MSuperior + 435.0, c.TAncho - 765.0,
               altoCajaEnMarco(ui::Twips::dePixeles(e->height()))});
    mostrarLineaEntera(e, interiorMarco(rectTwips(control(MCO, m_campoIndice))));
    // The row's bottom follows the frame, even when the box keeps a lower template height.
    m_ultimoRect = {c.MLateral + 120.0, c.MSuperior + 435.0, c.TAncho - 765.0, c.TAlto - 180.0};
    asignarTab(e);
    return e;
}

bool PaginaCampos::subDocumentoOBJ_LoadLST(bool inDesdeBD)
{
    QLineEdit *e = cajaConBoton(LST, LSTbtn, "icoDown");
    if (!e)
        return false;
    const CampoActual &c = m_campoActual;
    elegirValor(m_campoIndice, c.DatosPREDET);
    e->show();
    m_eventos->conectarCambio(e, LST, m_campoIndice);
    // For a fixed list the configuration is the list itself; for a database one it is what
    // leerLista is given to fetch it.
    QString lista = c.DatosCONFIG;
    // While the page is being built a query gets only the time msRestantes() still gives;
    // afterwards it gets the user's full query time. With no query the row is still built, with
    // kErrorLista as its list.
    if (inDesdeBD) {
        // The design page's sample names no real table: it never runs.
        if (c.DatosCONFIG.isEmpty() ||
            (modoDiseno(m_anfitrion) && c.DatosCONFIG == kMuestraListaBD))
            lista = kErrorLista;
        else
            lista = m_listas->leerLista(c.DatosCONFIG, QString(), "subDocumentoOBJ_LoadLST",
                                        m_construyendo ? m_listas->msRestantes()
                                                       : data::Bd::kMsConsultaUsuario);
    }
    // The Tag holds the choices, while the value is the text in the box.
    fijarTag(e, lista);
    return true;
}

bool PaginaCampos::subDocumentoOBJ_LoadBBD()
{
    QLineEdit *e = cajaConBoton(BBD, BBDbtn, "icoSearch");
    if (!e)
        return false;
    // The designer learns here how the search runs.
    if (modoDiseno(m_anfitrion))
        if (QWidget *b = control(BBDbtn, m_campoIndice))
            b->setToolTip("Para buscar presione [ENTER]");
    const CampoActual &c = m_campoActual;
    // The box's Tag carries the search's configuration, so the value lives only in its text.
    fijarTag(e, c.DatosCONFIG);
    elegirValor(m_campoIndice, c.DatosPREDET);
    e->show();
    e->setMaxLength(250);
    m_eventos->conectarCambio(e, BBD, m_campoIndice);
    return true;
}

bool PaginaCampos::subDocumentoOBJ_LoadCAL()
{
    QLineEdit *e = cajaConBoton(CAL, CALbtn, "icoIgual");
    if (!e)
        return false;
    const CampoActual &c = m_campoActual;
    const int i = m_campoIndice;
    fijarTag(control(MCO, i), c.Formato);
    QWidget *boton = control(CALbtn, i);
    // The formula goes in the button's Tag because the box's own Tag is where a number is held;
    // the tooltip lets the user read it.
    fijarTag(boton, c.DatosCONFIG);
    boton->setToolTip(c.DatosCONFIG);
    elegirValor(i, valorInicialNumero(c.DatosPREDET, false));
    e->show();
    m_eventos->conectarCambio(e, CAL, m_campoIndice);
    return true;
}

} // namespace documents

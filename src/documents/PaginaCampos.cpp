#include "documents/PaginaCampos.h"

#include "core/ErrorRegistro.h"
#include "core/OrdenCalculo.h"
#include "core/Regional.h"
#include "data/Errores.h"
#include "data/Sesion.h"
#include "documents/ArreglosCampos.h"
#include "documents/EventosCampos.h"
#include "documents/ReglasCampos.h"
#include "documents/ReglasEventos.h"
#include "structures/Campo.h"
#include "structures/LimitesNumero.h"
#include "structures/TiposCampo.h"
#include "ui/AjusteTexto.h"
#include "ui/Aspecto.h"
#include "ui/BotonPlano.h"
#include "ui/CajaTextoLargo.h"
#include "ui/Colores.h"
#include "ui/Iconos.h"
#include "ui/Mensajes.h"
#include "ui/Plataforma.h"
#include "ui/Twips.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <limits>

namespace documents
{

namespace
{

using namespace arreglo;

constexpr ui::ColorVB kTexto = ui::paleta::kGrisCarbon;
constexpr ui::ColorVB kTextoOpcional = ui::paleta::kGris;
constexpr ui::ColorVB kBorde = ui::paleta::kGrisBorde;
constexpr ui::ColorVB kBordeError = kColorMarcoNovedad;
constexpr ui::ColorVB kBlanco = ui::paleta::kBlanco;
// A box whose size sets no bound still holds no more than any text field.
constexpr int kSinLimite = structures::kLargoTextoMaximo;

QFont fuente(const QString &familia, bool negrita)
{
    QFont f(familia);
    f.setPointSizeF(11.25);
    f.setBold(negrita);
    return f;
}

void colorTexto(QWidget *w, ui::ColorVB color)
{
    colorTextoCampo(w, color);
}

void fondoBlanco(QWidget *w)
{
    ui::fondo(w, kBlanco, ui::Relleno::VentanaYCajas);
}

QPixmap imagen16(const QString &clave)
{
    return ui::Iconos::imagen("ico16x16", clave);
}

// A field button: white in both states, the hand, a normal and a focus picture.
void botonCampo(ui::BotonPlano *b, const QString &normal, const QString &foco)
{
    b->setColores(ui::vbColor(kBlanco), ui::vbColor(kBlanco), ui::vbColor(kTexto),
                  ui::vbColor(kTexto));
    b->setImagen(imagen16(normal));
    b->setProperty("Picture", normal);
    b->setProperty("PictureOver", foco);
    ui::Iconos::manoEn(b);
}

} // namespace

PaginaCampos::PaginaCampos(AnfitrionCampos &anfitrion, QWidget *parent)
    : QWidget(parent), m_anfitrion(anfitrion), m_eventos(new EventosCampos(*this))
{
    setObjectName("DocumentoPAG");
    fondoBlanco(this);

    DocumentoPAGmco = new QFrame(this);
    DocumentoPAGmco->setObjectName("DocumentoPAGmco");
    DocumentoPAGmco->setFrameShape(QFrame::Box);
    colorTexto(DocumentoPAGmco, kBorde);
    DocumentoPAGmco->setAttribute(Qt::WA_TransparentForMouseEvents);

    for (Arreglo a : {TTL, MCO, ETQ, TXT, MEM, NUM, NUMup, NUMdw, OSN, FCH, FCHbtn, IMG, LST,
                      LSTbtn, BBD, BBDbtn, CAL, CALbtn, VIEW}) {
        QWidget *plantilla = crear(a);
        plantilla->setObjectName(nombreArreglo(a) + "(0)");
        m_elementos.insert(plantilla, {a, 0});
        plantilla->hide();
        m_arreglos[a].insert(0, plantilla);
    }
    FirmaDocumento firma;
    if (m_anfitrion.firma(&firma))
        crearFirma();

    DocumentoLST_ListaFRM = new QFrame(this);
    DocumentoLST_ListaFRM->setObjectName("DocumentoLST_ListaFRM");
    DocumentoLST_ListaFRM->setFrameShape(QFrame::Box);
    DocumentoLST_ListaLST = new QListWidget(DocumentoLST_ListaFRM);
    DocumentoLST_ListaLST->setObjectName("DocumentoLST_ListaLST");
    DocumentoLST_ListaFRM->hide();
    crearEmergentes();
    fijarAlto(kAltoInicial);
}

QWidget *PaginaCampos::crear(Arreglo arreglo)
{
    QWidget *w = nullptr;
    if (arreglo == TTL || arreglo == ETQ) {
        auto *l = new QLabel(this);
        l->setFont(fuente(arreglo == TTL ? "Open Sans Extrabold" : "Open Sans", arreglo == TTL));
        colorTexto(l, kTexto);
        // A design-page title covers its whole field; its caption stays on the title line.
        if (arreglo == TTL)
            l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        w = l;
    } else if (arreglo == MCO) {
        auto *f = new QFrame(this);
        f->setFrameShape(QFrame::Box);
        fondoBlanco(f);
        colorTexto(f, kBorde);
        w = f;
    } else if (arreglo == TXT || arreglo == NUM || arreglo == FCH || arreglo == LST ||
               arreglo == BBD || arreglo == CAL) {
        auto *e = new QLineEdit(this);
        e->setFrame(false);
        e->setFont(fuente("Open Sans", false));
        fondoBlanco(e);
        colorTexto(e, kTexto);
        if (arreglo == NUM || arreglo == CAL)
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (arreglo == FCH) {
            e->setAlignment(Qt::AlignCenter);
            e->setReadOnly(true);
        }
        w = e;
    } else if (arreglo == VIEW) {
        // Locked, multi-line and borderless: the page's line draws the field.
        auto *v = new QPlainTextEdit(this);
        v->setReadOnly(true);
        v->setFrameShape(QFrame::NoFrame);
        v->setFont(fuente("Open Sans", false));
        v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        v->document()->setDocumentMargin(2);
        fondoBlanco(v);
        colorTexto(v, kTexto);
        w = v;
    } else if (arreglo == MEM) {
        QPlainTextEdit *m = new ui::CajaTextoLargo(structures::kLargoTextoMaximo, this);
        m->setFrameShape(QFrame::NoFrame);
        m->setFont(fuente("Open Sans", false));
        fondoBlanco(m);
        colorTexto(m, kTexto);
        w = m;
    } else if (arreglo == NUMup || arreglo == NUMdw || arreglo == FCHbtn || arreglo == LSTbtn ||
               arreglo == BBDbtn || arreglo == CALbtn) {
        auto *b = new ui::BotonPlano(this);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QAbstractButton::clicked, this, [this, b] {
            const std::optional<Elemento> e = elemento(b);
            if (!e)
                return;
            if (e->arreglo == CALbtn)
                subDocumentoOBJ_Calcular(e->indice);
            else
                m_eventos->subDocumentoOBJ_Click(e->arreglo, e->indice);
        });
        w = b;
    } else if (arreglo == OSN || arreglo == IMG) {
        auto *l = new QLabel(this);
        if (arreglo == OSN)
            l->resize(ui::Twips::aPixeles(360), ui::Twips::aPixeles(360));
        else
            l->setScaledContents(true);
        w = l;
    }
    m_eventos->filtrar(w);
    return w;
}

QWidget *PaginaCampos::cargar(Arreglo arreglo)
{
    const int indice = m_campoIndice;
    QMap<int, QPointer<QWidget>> &elementos = m_arreglos[arreglo];
    const QString nombre = QString("%1(%2)").arg(nombreArreglo(arreglo)).arg(indice);
    if (elementos.value(indice)) {
        m_error = QString("El control %1 ya está cargado.").arg(nombre);
        return nullptr;
    }
    QWidget *w = crear(arreglo);
    // The element shares its template's look.
    const QWidget *plantilla = elementos.value(0);
    w->setFont(plantilla->font());
    w->setPalette(plantilla->palette());
    w->setObjectName(nombre);
    m_elementos.insert(w, {arreglo, indice});
    if (const auto c = m_campos.find(indice); c != m_campos.end())
        c->second.vigente = false;
    w->hide();
    elementos.insert(indice, w);
    return w;
}

template <class T> T *PaginaCampos::tituloMarcoY(Arreglo arreglo)
{
    if (!subDocumentoOBJ_LoadTTL() || !subDocumentoOBJ_LoadMCO())
        return nullptr;
    return static_cast<T *>(cargar(arreglo));
}

QWidget *PaginaCampos::control(Arreglo arreglo, int indice) const
{
    const auto a = m_arreglos.constFind(arreglo);
    return a == m_arreglos.constEnd() ? nullptr : a->value(indice).data();
}

QWidget *PaginaCampos::control(const QString &nombre, int indice) const
{
    const std::optional<Arreglo> a = arregloDeNombre(nombre);
    return a ? control(*a, indice) : nullptr;
}

QList<int> PaginaCampos::indices(const QString &nombre) const
{
    const std::optional<Arreglo> a = arregloDeNombre(nombre);
    return a ? indices(*a) : QList<int>();
}

QStringList PaginaCampos::arreglos() const
{
    QStringList r;
    for (auto a = m_arreglos.keyBegin(); a != m_arreglos.keyEnd(); ++a)
        r << nombreArreglo(*a);
    return r;
}

std::optional<PaginaCampos::Elemento> PaginaCampos::elemento(const QObject *objeto) const
{
    const auto e = m_elementos.constFind(objeto);
    return e == m_elementos.constEnd() ? std::nullopt : std::optional<Elemento>(*e);
}

QList<int> PaginaCampos::indices(Arreglo arreglo) const
{
    QList<int> r;
    const auto a = m_arreglos.constFind(arreglo);
    if (a == m_arreglos.constEnd())
        return r;
    for (auto it = a->constBegin(); it != a->constEnd(); ++it)
        if (it.value())
            r << it.key();
    return r;
}

QVariant PaginaCampos::tag(const QWidget *control)
{
    return control ? control->property("Tag") : QVariant();
}

void PaginaCampos::fijarTag(QWidget *control, const QVariant &valor)
{
    control->setProperty("Tag", valor);
}

RectTwips PaginaCampos::rectTwips(const QWidget *control)
{
    const QRectF r = control ? control->property("Twips").toRectF() : QRectF();
    return {r.x(), r.y(), r.width(), r.height()};
}

void PaginaCampos::ubicar(QWidget *control, const RectTwips &r)
{
    const QRectF twips(r.Lateral, r.Superior, r.Ancho, r.Alto);
    control->setProperty("Twips", twips);
    ui::Twips::colocar(control, twips);
}

QWidget *PaginaCampos::cargarElemento(Arreglo arreglo, int indice)
{
    if (indice == 0)
        return control(arreglo, 0);
    const int anterior = m_campoIndice;
    m_campoIndice = indice;
    QWidget *w = cargar(arreglo);
    m_campoIndice = anterior;
    return w;
}

void PaginaCampos::quitarElemento(Arreglo arreglo, int indice)
{
    auto a = m_arreglos.find(arreglo);
    if (a == m_arreglos.end() || indice == 0)
        return;
    soltar(a->take(indice));
}

void PaginaCampos::soltar(QWidget *elemento)
{
    if (const auto e = m_elementos.find(elemento); e != m_elementos.end()) {
        if (e->arreglo == TTL)
            m_campos.erase(e->indice);
        else if (const auto c = m_campos.find(e->indice); c != m_campos.end())
            c->second.vigente = false;
        m_elementos.erase(e);
    }
    delete elemento;
}

void PaginaCampos::anotarAbajo(double abajo)
{
    m_abajo = std::max(m_abajo, abajo);
}

void PaginaCampos::anotarCaja(const RectTwips &caja)
{
    m_ultimoRect = caja;
    anotarAbajo(caja.abajo());
}

void PaginaCampos::iniciarLectura()
{
    iniciar();
    m_ordenTab = 0;
}

void PaginaCampos::iniciar()
{
    hide();
    fijarAlto(kAltoInicial);
    m_abajo = 0;
    m_error.clear();
    m_ultimoTab = nullptr;
}

namespace
{

// Pixels a one-line box takes above and below its font's line.
int margenVertical(const QWidget *caja)
{
    if (const auto *v = qobject_cast<const QPlainTextEdit *>(caja))
        return 2 * (qCeil(v->document()->documentMargin()) + v->frameWidth());
    return 0; // a frameless line box centres its line
}

int altoLinea(const QFont &fuente, const QWidget *caja)
{
    return QFontMetrics(fuente, caja).height() + margenVertical(caja);
}

} // namespace

void PaginaCampos::mostrarLineaEntera(QWidget *caja, const RectTwips &espacio)
{
    // A box placed again starts from the font it was designed with.
    const QVariant disenada = caja->property("FuenteDisenada");
    if (disenada.isValid())
        caja->setFont(disenada.value<QFont>());
    const QRect puesta = caja->geometry();
    if (puesta.height() >= altoLinea(caja->font(), caja))
        return;
    if (auto *v = qobject_cast<QPlainTextEdit *>(caja))
        v->document()->setDocumentMargin(0);
    const QRect sitio =
        ui::Twips::aPixeles(QRectF(espacio.Lateral, espacio.Superior, espacio.Ancho, espacio.Alto));
    const int alto =
        std::max(puesta.height(), std::min(altoLinea(caja->font(), caja), sitio.height()));
    caja->setGeometry(puesta.x(), sitio.top() + (sitio.height() - alto) / 2, puesta.width(), alto);
    QFont fuente = caja->font();
    if (altoLinea(fuente, caja) <= alto)
        return;
    if (!disenada.isValid())
        caja->setProperty("FuenteDisenada", fuente);
    while (fuente.pointSizeF() > 1 && altoLinea(fuente, caja) > alto)
        fuente.setPointSizeF(fuente.pointSizeF() - 0.25);
    caja->setFont(fuente);
}

double PaginaCampos::altoCajaEnMarco(int plantilla) const
{
    // A low frame gets a lower box: its line is then fitted inside the frame.
    return std::min(double(plantilla), double(m_campoActual.TAlto) - 180.0);
}

RectTwips PaginaCampos::interiorMarco(const RectTwips &marco)
{
    constexpr double borde = ui::Twips::porPixel;
    return {marco.Lateral + borde, marco.Superior + borde, marco.Ancho - 2 * borde,
            marco.Alto - 2 * borde};
}

void PaginaCampos::colocarUltimo(QWidget *control, const RectTwips &r)
{
    m_ultimoRect = r;
    ubicar(control, r);
}

void PaginaCampos::asignarTab(QWidget *control)
{
    control->setProperty("TabIndex", m_ordenTab);
    if (m_ultimoTab)
        QWidget::setTabOrder(m_ultimoTab, control);
    m_ultimoTab = control;
}

void PaginaCampos::fijarAlto(int twips)
{
    m_alto = twips;
    resize(ui::Twips::aPixeles(kAncho), ui::Twips::aPixeles(twips));
}

bool PaginaCampos::falla(const QString &mensaje)
{
    m_error = mensaje;
    return false;
}

void PaginaCampos::crearFirma()
{
    DocumentoPAGFirmaFRM = new QFrame(this);
    DocumentoPAGFirmaFRM->setObjectName("DocumentoPAGFirmaFRM");
    auto etiqueta = [this](const char *nombre, bool negrita) {
        auto *l = new QLabel(DocumentoPAGFirmaFRM);
        l->setObjectName(nombre);
        l->setFont(fuente(negrita ? "Open Sans Extrabold" : "Open Sans", negrita));
        colorTexto(l, kTexto);
        return l;
    };
    DocumentoPAGFirmaTTL = etiqueta("DocumentoPAGFirmaTTL", true);
    DocumentoPAGFirmaTTL->setText("FIRMA");
    DocumentoPAGFirmaIMG = etiqueta("DocumentoPAGFirmaIMG", false);
    DocumentoPAGFirmaIMG->setScaledContents(true);
    DocumentoPAGFirmaL1 = etiqueta("DocumentoPAGFirmaL1", false);
    DocumentoPAGFirmaL2 = etiqueta("DocumentoPAGFirmaL2", false);
    DocumentoPAGFirmaSEP = new QFrame(DocumentoPAGFirmaFRM);
    DocumentoPAGFirmaSEP->setObjectName("DocumentoPAGFirmaSEP");
    DocumentoPAGFirmaSEP->setFrameShape(QFrame::HLine);
    colorTexto(DocumentoPAGFirmaSEP, kBorde);

    constexpr int ancho = 4500;
    ui::Twips::colocar(DocumentoPAGFirmaTTL, 0, 0, ancho, 285);
    ui::Twips::colocar(DocumentoPAGFirmaIMG, 0, 300, 2400, 480);
    ui::Twips::colocar(DocumentoPAGFirmaSEP, 0, 795, ancho, 15);
    ui::Twips::colocar(DocumentoPAGFirmaL1, 0, 810, ancho, 195);
    ui::Twips::colocar(DocumentoPAGFirmaL2, 0, 1005, ancho, 195);
    ui::Twips::colocar(DocumentoPAGFirmaFRM, 567, 0, ancho, kAltoFirma);
}

void PaginaCampos::iniciarPagina()
{
    iniciarPagina(QDeadlineTimer(data::Bd::kMsConsultaUsuario), data::Bd::kMsConsultaUsuario);
}

void PaginaCampos::iniciarPagina(const QDeadlineTimer &plazoListas, int msPlazoListas)
{
    // The tab counter goes on from where the host left it.
    iniciar();
    m_plazoListas = plazoListas;
    m_msPlazoListas = msPlazoListas;
    m_construyendo = true;
    subDocumentoOBJ_LoadFecha();
}

namespace
{

// The page's loaders as a kind's descriptor asks for them.
class CargadorPagina : public structures::ConstructorCampo
{
public:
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

} // namespace

bool PaginaCampos::construirFila(int indice, const CampoActual &campo)
{
    m_campoIndice = indice;
    ++m_ordenTab;
    m_campoActual = campo;
    // An unknown code builds nothing but keeps its index and tab position.
    CargadorPagina cargador(*this);
    const structures::DescriptorCampo *tipo = campo.Objeto.descriptor();
    const bool ok = !tipo || tipo->construir(cargador);
    if (ok)
        // A title places no working rectangle: its label counts for the height.
        m_abajo =
            std::max(m_abajo, tipo && tipo->soloTitulo() ? rectTwips(control(TTL, indice)).abajo()
                                                         : m_ultimoRect.abajo());
    m_campoActual = CampoActual();
    return ok;
}

void PaginaCampos::prepararFila(int indice, int ordenTab)
{
    m_campoIndice = indice;
    m_ordenTab = ordenTab;
}

bool PaginaCampos::agregarFila(int indice, const CampoActual &campo)
{
    const int tab = m_ordenTab;
    m_ordenTab = tab - 1;
    const bool ok = construirFila(indice, campo);
    prepararFila(indice, tab);
    m_paginaCargada = true;
    return ok;
}

void PaginaCampos::fijarAltoPagina(int twips)
{
    m_paginaAlto = twips;
    fijarAlto(twips);
    ui::Twips::colocar(DocumentoPAGmco, 0, 0, kAncho, twips);
}

void PaginaCampos::terminarPagina()
{
    FirmaDocumento firma;
    const bool conFirma = DocumentoPAGFirmaFRM && m_anfitrion.firma(&firma);
    const int alto = qRound(m_abajo + 600 + (conFirma ? kAltoFirma : 0));
    fijarAltoPagina(alto);
    if (conFirma) {
        const QRect r = DocumentoPAGFirmaFRM->geometry();
        ui::Twips::mover(DocumentoPAGFirmaFRM, ui::Twips::dePixeles(r.x()), qRound(m_abajo + 180));
        DocumentoPAGFirmaFRM->setProperty("Twips",
                                          QRectF(ui::Twips::dePixeles(r.x()), m_abajo + 180,
                                                 ui::Twips::dePixeles(r.width()), kAltoFirma));
        const QFileInfo archivo(firma.imagen);
        DocumentoPAGFirmaIMG->setPixmap(
            !firma.imagen.isEmpty() && archivo.isFile() ? QPixmap(firma.imagen) : QPixmap());
        DocumentoPAGFirmaL1->setText(firma.linea1);
        DocumentoPAGFirmaL2->setText(firma.linea2);
        DocumentoPAGFirmaFRM->show();
    }
    m_campoIndice = 0;
    m_ultimoRect = RectTwips();
    m_ordenTab = 0;
    m_paginaCargada = true;
    m_construyendo = false;
    // On an entry page the calendar's frame shows the hand.
    if (!modoDiseno(m_anfitrion))
        ui::Iconos::manoEn(DocumentoLST_FechaFRM);
}

void PaginaCampos::subDocumentoOBJ_LoadFecha()
{
    CampoActual &c = m_campoActual;
    c.MLateral = twipsDeCentimetros(1.0f);
    c.MSuperior = twipsDeCentimetros(0.5f);
    c.TAncho = twipsDeCentimetros(6.5f);
    c.TAlto = twipsDeCentimetros(0.6f);

    QWidget *titulo = control(TTL, 0);
    ubicar(titulo, {c.MLateral, c.MSuperior, c.TAncho, 300});
    fijarTag(titulo, structures::TituloCampo{"Fecha", structures::kETFCH, true}.texto());
    static_cast<QLabel *>(titulo)->setText("Fecha");
    titulo->show();

    m_ultimoRect = {c.MLateral, c.MSuperior + 315, c.TAncho, c.TAlto};
    QWidget *marco = control(MCO, 0);
    ubicar(marco, m_ultimoRect);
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
        ubicar(t, {c.MLateral, c.MSuperior, c.TAncho, c.TAlto + 315.0});
    } else {
        ubicar(t, {c.MLateral, c.MSuperior, c.TAncho, 300});
    }
    t->setText(c.Titulo);
    colorTexto(t, c.Requerido ? kTexto : kTextoOpcional);
    t->show();
    fijarTag(t, etiquetaTitulo(c));
    return true;
}

bool PaginaCampos::subDocumentoOBJ_LoadMCO()
{
    QWidget *m = cargar(MCO);
    if (!m)
        return false;
    const CampoActual &c = m_campoActual;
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
    colocarUltimo(e, {c.MLateral + 120.0, c.MSuperior + 435.0, c.TAncho - 240.0, c.TAlto - 180.0});
    mostrarLineaEntera(e, interiorMarco(rectTwips(control(MCO, m_campoIndice))));
    const int largo = largoTexto(c.Tamano);
    e->setMaxLength(largo > 0 ? largo : kSinLimite);
    e->setProperty(kPropiedadTamano, c.Tamano);
    asignarTab(e);
    elegirValor(m_campoIndice, c.DatosPREDET);
    e->show();
    m_eventos->conectarCambio(e, TXT, m_campoIndice);
    return true;
}

bool PaginaCampos::subDocumentoOBJ_LoadMEM()
{
    auto *m = tituloMarcoY<QPlainTextEdit>(MEM);
    if (!m)
        return false;
    const CampoActual &c = m_campoActual;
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
    const RangoTamano rango = rangoTamano(c.Tamano);
    structures::LimitesNumero limites{1, rango.minimo, rango.maximo};
    if (!escalonado) {
        colocarUltimo(caja,
                      {c.MLateral + 120.0, c.MSuperior + 435.0, c.TAncho - 240.0, c.TAlto - 180.0});
    } else {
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

        if (!c.DatosCONFIG.isEmpty())
            structures::leerLimitesNumero(c.DatosCONFIG, &limites);
        const QString paso = QString::number(limites.paso);
        fijarTag(abajo, structures::PasoBoton{paso, QString::number(limites.minimo)}.texto());
        abajo->setToolTip("Min: " + QString::number(limites.minimo));
        fijarTag(arriba, structures::PasoBoton{paso, QString::number(limites.maximo)}.texto());
        arriba->setToolTip("Max: " + QString::number(limites.maximo));
    }
    mostrarLineaEntera(caja, interiorMarco(rectTwips(control(MCO, i))));
    fijarTag(control(MCO, i), c.Formato);
    asignarTab(caja);
    const double valor = escalonado
                             ? valorInicialEscalonado(c.DatosPREDET, limites.minimo, limites.maximo)
                             : valorInicialNumero(c.DatosPREDET);
    caja->setProperty(kPropiedadTamano, c.Tamano);
    elegirValor(i, valor);
    caja->show();
    m_eventos->conectarCambio(caja, NUM, i);
    return true;
}

bool PaginaCampos::subDocumentoOBJ_LoadOSN()
{
    auto *l = tituloMarcoY<QLabel>(OSN);
    if (!l)
        return false;
    const int i = m_campoIndice;
    control(MCO, i)->hide(); // a yes/no field shows no frame
    const CampoActual &c = m_campoActual;
    const QRect px = l->geometry();
    ubicar(l, {c.MLateral, c.MSuperior + 315.0, double(ui::Twips::dePixeles(px.width())),
               double(ui::Twips::dePixeles(px.height()))});
    m_ultimoRect = {c.MLateral, c.MSuperior + 315.0, c.TAncho, c.TAlto};
    ui::Iconos::manoEn(l);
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
    ubicar(boton, {c.MLateral + c.TAncho - 555.0, c.MSuperior + 345.0, 525, c.TAlto - 60.0});
    botonCampo(boton, "icoFecha", "icoFechaFocus");
    boton->show();

    auto *caja = static_cast<QLineEdit *>(cargar(FCH));
    if (!caja)
        return false;
    ubicar(caja, {c.MLateral + 120.0, c.MSuperior + 435.0, c.TAncho - 765.0, altoCajaEnMarco(375)});
    mostrarLineaEntera(caja, interiorMarco(rectTwips(control(MCO, i))));
    m_ultimoRect = {c.MLateral + 120.0, c.MSuperior + 435.0, c.TAncho - 765.0, c.TAlto - 180.0};
    asignarTab(caja);
    fijarTag(control(MCO, i), c.Formato);
    elegirValor(i, valorInicialFecha(c.DatosCONFIG, m_anfitrion.fechaSesion()));
    caja->show();
    m_eventos->conectarCambio(caja, FCH, i);
    return true;
}

bool PaginaCampos::subDocumentoOBJ_LoadIMG()
{
    auto *l = tituloMarcoY<QLabel>(IMG);
    if (!l)
        return false;
    const CampoActual &c = m_campoActual;
    colocarUltimo(l, {c.MLateral + 60.0, c.MSuperior + 375.0, c.TAncho - 120.0, c.TAlto - 120.0});
    ui::Iconos::manoEn(l);
    l->show();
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
        QImageReader lector(imagen.ruta);
        const QImage leida = lector.read();
        if (leida.isNull())
            return falla(
                QString("No se pudo leer la imagen %1: %2").arg(imagen.ruta, lector.errorString()));
        l->setPixmap(QPixmap::fromImage(leida));
        fijarTag(l, QStringLiteral("[SAVE]"));
        break;
    }
    }
    return true;
}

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
    QString lista = c.DatosCONFIG;
    if (inDesdeBD) {
        // The design page's sample names no real table: it never runs.
        if (c.DatosCONFIG.isEmpty() ||
            (modoDiseno(m_anfitrion) && c.DatosCONFIG == kMuestraListaBD))
            lista = kErrorLista;
        else
            lista = leerLista(c.DatosCONFIG, QString(), "subDocumentoOBJ_LoadLST",
                              m_construyendo ? int(m_plazoListas.remainingTime())
                                             : data::Bd::kMsConsultaUsuario);
    }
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
    fijarTag(e, c.DatosCONFIG);
    elegirValor(m_campoIndice, c.DatosPREDET);
    e->show();
    e->setMaxLength(250);
    m_eventos->conectarCambio(e, BBD, m_campoIndice);
    return true;
}

QString PaginaCampos::subDocumentoOBJ_LoadBBD_Buscar(const QString &inConfiguracion,
                                                     const QString &inValorBuscado)
{
    if (inConfiguracion.isEmpty())
        return kErrorLista;
    return leerLista(inConfiguracion, inValorBuscado, "subDocumentoOBJ_LoadBBD_Buscar",
                     data::Bd::kMsConsultaUsuario);
}

QString PaginaCampos::leerLista(const QString &configuracion, const QString &valor,
                                const QString &rutina, int milisegundos)
{
    const ConfiguracionLista config = leerConfiguracionLista(configuracion);
    // What the log shows: the statement with its marker, never the typed value.
    const QString detalle = QString(config.consulta).replace('`', '\'');
    if (!config.tieneSelector) {
        data::ErrorBd error;
        error.numero = data::Errores::kFueraDeIntervalo;
        error.descripcion = "La configuración de la lista no indica el almacén de la consulta.";
        error.fuente = "Clinara";
        registrarFallo(error, rutina, detalle);
        return kErrorLista;
    }
    if (config.consulta.isEmpty())
        return kErrorLista;
    if (milisegundos <= 0) {
        // The page's earlier lists took all of its time: this one is not run.
        data::ErrorBd error;
        error.numero = data::Errores::kLimiteConsulta;
        error.descripcion =
            QString("La consulta no se ejecutó: las listas de la página ya usaron su límite de "
                    "%1 %2.")
                .arg(QString::number(m_msPlazoListas / 1000.0),
                     m_msPlazoListas == 1000 ? "segundo" : "segundos");
        error.fuente = "Clinara";
        registrarFallo(error, rutina, detalle);
        return kErrorLista;
    }
    const data::Sesion &s = data::sesion();
    const data::ResultadoBd r =
        m_consultor(config.principal ? s.ZUVGLvConexionDatos : s.ZUVGLvConexionReferencia,
                    config.consulta, valor, milisegundos);
    if (!r.ok) {
        registrarFallo(r.error, rutina, detalle);
        // A statement refused or failed says so in the list's one item,
        // never as an empty list or "nothing found".
        return kErrorLista;
    }
    return textoListaFilas(r.filas);
}

void PaginaCampos::registrarFallo(const data::ErrorBd &error, const QString &rutina,
                                  const QString &detalle)
{
    core::proErrorRegistrar(error.numero, error.descripcion,
                            error.fuente.isEmpty() ? QStringLiteral("Clinara") : error.fuente,
                            m_anfitrion.nombreVentana(), rutina, m_anfitrion.usuarioNombre(),
                            detalle, m_anfitrion.ventanaAnfitriona(), false);
}

int PaginaCampos::llenarLista(const QString &texto)
{
    DocumentoLST_ListaLST->clear();
    const QStringList items = itemsLista(texto);
    DocumentoLST_ListaLST->addItems(items);
    DocumentoLST_ListaLST->setCurrentRow(-1);
    DocumentoLST_ListaLST->clearSelection();
    return items.size();
}

int PaginaCampos::subDocumentoOBJ_LlenarListaLST(int inIndice)
{
    return llenarLista(tag(control(LST, inIndice)).toString());
}

int PaginaCampos::subDocumentoOBJ_LlenarListaBBD(const QString &inListaTexto)
{
    return llenarLista(inListaTexto);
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
    fijarTag(boton, c.DatosCONFIG);
    boton->setToolTip(c.DatosCONFIG);
    elegirValor(i, valorInicialNumero(c.DatosPREDET));
    e->show();
    m_eventos->conectarCambio(e, CAL, m_campoIndice);
    return true;
}

void PaginaCampos::elegirValor(int indice, const QVariant &valor)
{
    if (const CampoPagina *c = campo(indice))
        c->adaptador().elegir(*c, valor);
}

int PaginaCampos::indiceCampo(const QString &nombre) const
{
    for (int i : indices(TTL))
        if (campo(i)->nombre() == nombre)
            return i;
    return -1;
}

const structures::DescriptorCampo *PaginaCampos::descriptorCampo(int indice) const
{
    const CampoPagina *c = campo(indice);
    return c ? c->descriptor : nullptr;
}

const CampoPagina *PaginaCampos::campo(int indice) const
{
    auto *titulo = static_cast<QLabel *>(control(TTL, indice));
    if (!titulo)
        return nullptr;
    const QString texto = tag(titulo).toString();
    CampoLeido &leido = m_campos[indice];
    if (leido.vigente && leido.tag == texto)
        return &leido.campo;
    CampoPagina &c = leido.campo;
    c = CampoPagina();
    c.indice = indice;
    c.titulo = structures::TituloCampo::leer(texto);
    c.descriptor = c.titulo.descriptor();
    c.etiqueta = titulo;
    c.marco = static_cast<QFrame *>(control(MCO, indice));
    if (c.descriptor && c.descriptor->arregloValor())
        c.valor = control(*c.descriptor->arregloValor(), indice);
    if (c.descriptor)
        for (const Arreglo boton : c.descriptor->botones())
            c.botones << control(boton, indice);
    leido.tag = texto;
    leido.vigente = true;
    return &c;
}

QVector<const CampoPagina *> PaginaCampos::campos() const
{
    QVector<const CampoPagina *> r;
    for (int i : indices(TTL))
        if (i > 0)
            r << campo(i);
    return r;
}

core::EvaluadorCalculo::Valor PaginaCampos::valorReferencia(int indice) const
{
    using Valor = core::EvaluadorCalculo::Valor;
    if (indice < 0)
        return Valor::noEncontrado();
    // Texts are read as numbers; numbers and results give the value they hold,
    // never their formatted display (a failed result its last good one on the
    // design page).
    const CampoPagina *c = campo(indice);
    if (!c || !c->descriptor || !c->descriptor->calculable() || !c->valor)
        return Valor::de(0);
    if (c->descriptor->valorNumerico())
        return Valor::de(tag(c->valor).toDouble());
    QVariant valor;
    c->adaptador().leer(*c, &valor);
    const QString t = valor.toString().trimmed();
    return t.isEmpty() ? Valor::de(0) : Valor::deTexto(t);
}

void PaginaCampos::subDocumentoOBJ_Calcular(int inIndice)
{
    calcularEnOrden({inIndice}, true);
}

void PaginaCampos::proCalcularTodos()
{
    QList<int> todos;
    for (int i : indices(CAL))
        if (i != 0)
            todos << i;
    calcularEnOrden(todos, false);
}

void PaginaCampos::calcularEnOrden(const QList<int> &objetivos, bool desdeBoton)
{
    QMap<int, QList<int>> lee;
    QList<int> pendientes = objetivos;
    while (!pendientes.isEmpty()) {
        const int i = pendientes.takeFirst();
        if (lee.contains(i))
            continue;
        QList<int> &leidos = lee[i];
        const QString formula = tag(control(CALbtn, i)).toString();
        for (const QString &nombre : core::EvaluadorCalculo::referencias(formula)) {
            const int j = indiceCampo(nombre);
            const structures::DescriptorCampo *tipo = j > 0 ? descriptorCampo(j) : nullptr;
            if (tipo && tipo->forma() == structures::FormaValor::Calculo &&
                control(*tipo->arregloValor(), j) && !leidos.contains(j)) {
                leidos << j;
                pendientes << j;
            }
        }
    }
    const core::OrdenCalculo orden = core::ordenCalculo(lee, objetivos);
    if (!orden.ciclo.isEmpty()) {
        QStringList nombres;
        for (int i : orden.ciclo)
            nombres << campo(i)->nombre();
        const QString error = core::EvaluadorCalculo::descripcion(
            core::EvaluadorCalculo::Error::CamposEnCiclo, nombres.join(", "));
        if (desdeBoton) {
            // The "=" pressed fails as any other formula does, and says why;
            // the other fields keep what they show.
            const int pulsado = objetivos.value(0);
            if (orden.ciclo.contains(pulsado))
                marcarErrorCalculo(pulsado);
            const auto *titulo = control<QLabel>(TTL, pulsado);
            ui::Mensajes::informarTitulado(m_anfitrion.ventanaAnfitriona(),
                                           titulo ? titulo->text() : QString(), error,
                                           ui::IconoMensaje::Critico);
        } else {
            for (int i : orden.ciclo)
                marcarErrorCalculo(i);
            core::proErrorRegistrar(
                data::Errores::kAplicacion, error, "Clinara", m_anfitrion.nombreVentana(),
                "subDocumentoOBJ_Calcular", m_anfitrion.usuarioNombre(),
                nombres.join(structures::kSeparador), m_anfitrion.ventanaAnfitriona(), false);
        }
    }
    for (int i : orden.orden)
        calcularUno(i);
}

void PaginaCampos::calcularUno(int indice)
{
    auto *caja = control<QLineEdit>(CAL, indice);
    QWidget *marco = control(MCO, indice);
    if (!caja || !marco)
        return;
    colorTexto(marco, kBorde);
    const QString formula = tag(control(CALbtn, indice)).toString();
    if (formula.isEmpty()) {
        ui::Mensajes::informar(m_anfitrion.ventanaAnfitriona(),
                               "Lo siento, al parecer no hay cálculo a realizar. Por favor revise "
                               "la configuración del campo");
        return;
    }
    const auto r = core::EvaluadorCalculo::evaluar(
        formula, [this](const QString &nombre) { return valorReferencia(indiceCampo(nombre)); });
    if (!r.ok) {
        const auto *titulo = control<QLabel>(TTL, indice);
        ui::Mensajes::informarTitulado(m_anfitrion.ventanaAnfitriona(),
                                       titulo ? titulo->text() : QString(), r.error,
                                       ui::IconoMensaje::Critico);
        marcarErrorCalculo(indice);
        return;
    }
    caja->setProperty(kPropiedadCalculoFallido, false);
    elegirValor(indice, r.valor);
}

void PaginaCampos::marcarErrorCalculo(int indice)
{
    auto *caja = control<QLineEdit>(CAL, indice);
    if (!caja)
        return;
    // The design page keeps the last good result for the formulas that read it.
    if (!modoDiseno(m_anfitrion))
        fijarTag(caja, 0.0);
    caja->setText("ERR");
    caja->setProperty(kPropiedadCalculoFallido, true);
    colorTexto(control(MCO, indice), kBordeError);
}

void PaginaCampos::proModulo_Documento_Limpiar()
{
    m_eventos->fijarSilencio(true);
    for (const CampoPagina *c : campos())
        c->adaptador().limpiar(*c);
    m_eventos->fijarSilencio(false);
}

void PaginaCampos::proModulo_Documento_Descargar()
{
    if (!m_paginaCargada)
        return;
    for (auto a = m_arreglos.begin(); a != m_arreglos.end(); ++a) {
        for (auto it = a->begin(); it != a->end();) {
            if (it.key() == 0) {
                if (it.value())
                    it.value()->hide();
                ++it;
                continue;
            }
            soltar(it.value());
            it = a->erase(it);
        }
    }
    m_ultimoTab = nullptr;
}

void PaginaCampos::crearEmergentes()
{
    fondoEmergente(DocumentoLST_ListaFRM, false);
    enrutar(DocumentoLST_ListaLST, ListaLST);
    connect(DocumentoLST_ListaLST, &QListWidget::itemClicked, this,
            [this] { m_eventos->subDocumentoOBJ_Click(ListaLST, 0); });

    DocumentoLST_FechaFRM = new QFrame(this);
    DocumentoLST_FechaFRM->setObjectName("DocumentoLST_FechaFRM");
    fondoEmergente(DocumentoLST_FechaFRM, false);
    DocumentoLST_FechaFCH = new QCalendarWidget(DocumentoLST_FechaFRM);
    DocumentoLST_FechaFCH->setObjectName("DocumentoLST_FechaFCH");
    // Month and day names in the program's language, no week numbers.
    DocumentoLST_FechaFCH->setLocale(QLocale(QLocale::Spanish, QLocale::Colombia));
    DocumentoLST_FechaFCH->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    DocumentoLST_FechaFCH->setSelectedDate(m_anfitrion.fechaSesion());
    const QSize cal = DocumentoLST_FechaFCH->sizeHint();
    const int borde = ui::Twips::aPixeles(15);
    DocumentoLST_FechaFCH->setGeometry(borde, borde, cal.width(), cal.height());
    ubicar(DocumentoLST_FechaFRM, {0, 0, double(ui::Twips::dePixeles(cal.width()) + 30),
                                   double(ui::Twips::dePixeles(cal.height()) + 30)});
    DocumentoLST_FechaFRM->hide();
    // The calendar's focus and keys arrive at its inner controls.
    enrutar(DocumentoLST_FechaFCH, FechaFCH);
    for (QWidget *hijo : DocumentoLST_FechaFCH->findChildren<QWidget *>())
        enrutar(hijo, FechaFCH);
    // The pick is the calendar's selected date, which a click sets.
    connect(DocumentoLST_FechaFCH, &QCalendarWidget::clicked, this,
            [this] { m_eventos->subDocumentoOBJ_Click(FechaFCH, 0); });
}

void PaginaCampos::fondoEmergente(QFrame *marco, bool foco)
{
    ui::fondo(marco, foco ? kColorMarcoFoco : kColorMarcoNormal);
}

void PaginaCampos::colorEmergente(Arreglo emergente, bool foco)
{
    fondoEmergente(emergente == FechaFCH ? DocumentoLST_FechaFRM : DocumentoLST_ListaFRM, foco);
}

void PaginaCampos::abrirLista(int indice, int filas, Arreglo dueno)
{
    m_listaIndice = indice;
    // The frame's Tag names its owner, as the page always documented it.
    fijarTag(DocumentoLST_ListaFRM, nombreArreglo(dueno));
    const RectTwips m = rectTwips(control(MCO, indice));
    const int alto = altoListaEmergente(filas, dueno == BBD);
    ubicar(DocumentoLST_ListaFRM, {m.Lateral, m.abajo() + 15, m.Ancho, double(alto)});
    ubicar(DocumentoLST_ListaLST, {15, 15, m.Ancho - 30, alto - 30.0});
    // The one column: 400 narrower than the frame, a row 360 high.
    const QSize fila(ui::Twips::aPixeles(qRound(m.Ancho - 400)),
                     ui::Twips::aPixeles(kAltoFilaLista));
    DocumentoLST_ListaLST->setProperty("AnchoColumna", m.Ancho - 400);
    for (int r = 0; r < DocumentoLST_ListaLST->count(); ++r)
        DocumentoLST_ListaLST->item(r)->setSizeHint(fila);
    DocumentoLST_ListaFRM->raise();
    DocumentoLST_ListaFRM->show();
    DocumentoLST_ListaLST->setFocus();
}

void PaginaCampos::abrirCalendario(int indice)
{
    m_listaIndice = indice;
    const RectTwips m = rectTwips(control(MCO, indice));
    const RectTwips f = rectTwips(DocumentoLST_FechaFRM);
    ubicar(DocumentoLST_FechaFRM, {m.Lateral + m.Ancho - f.Ancho, m.abajo() + 15, f.Ancho, f.Alto});
    DocumentoLST_FechaFRM->raise();
    DocumentoLST_FechaFRM->show();
    DocumentoLST_FechaFCH->setFocus();
}

void PaginaCampos::cerrarLista()
{
    DocumentoLST_ListaFRM->hide();
}

void PaginaCampos::cerrarCalendario()
{
    DocumentoLST_FechaFRM->hide();
}

bool PaginaCampos::emergenteAbierta() const
{
    return !DocumentoLST_ListaFRM->isHidden() || !DocumentoLST_FechaFRM->isHidden();
}

std::optional<QString> PaginaCampos::eleccionLista() const
{
    const QList<QListWidgetItem *> elegidos = DocumentoLST_ListaLST->selectedItems();
    if (DocumentoLST_ListaLST->count() == 0 || elegidos.isEmpty())
        return std::nullopt;
    return elegidos.first()->text();
}

QDate PaginaCampos::fechaCalendario() const
{
    return DocumentoLST_FechaFCH->selectedDate();
}

bool PaginaCampos::enCalendario(const QWidget *w) const
{
    return w && DocumentoLST_FechaFRM->isAncestorOf(w);
}

void PaginaCampos::enrutar(QWidget *control, Arreglo arreglo)
{
    m_elementos.insert(control, {arreglo, 0});
    m_eventos->filtrar(control);
}

bool PaginaCampos::numeroLegible(const QWidget *caja)
{
    const QVariant v = tag(caja);
    return v.isValid() && !v.isNull();
}

bool PaginaCampos::valorNumero(const QWidget *caja, double *valor)
{
    if (!caja || !numeroLegible(caja))
        return false;
    bool ok = false;
    *valor = tag(caja).toDouble(&ok);
    return ok && std::isfinite(*valor);
}

QString PaginaCampos::textoCampo(Arreglo arreglo, int indice) const
{
    if (const auto *e = control<QLineEdit>(arreglo, indice))
        return e->text();
    if (const auto *m = control<QPlainTextEdit>(arreglo, indice))
        return m->toPlainText();
    return QString();
}

} // namespace documents

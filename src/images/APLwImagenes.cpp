/*
 * Lets the user annotate a picture in a window over the work area and hand it back, save a copy or
 * open one in an external program. The canvas forwards its mouse events to the window, which turns
 * them into drawing callbacks for m_modelo; the model answers with the area to repaint, and
 * confirmar() closes each gesture. A shape being dragged, text being typed and a pasted picture
 * float over the canvas as child widgets until they are drawn into the model. Zoom, tool, copy,
 * paste, download, edit and accept therefore call confirmarPendientes() first. Tool, width, colour
 * and font live in members read when something is drawn.
 */
#include "images/APLwImagenes.h"

#include "core/ErrorRegistro.h"
#include "core/Lanzador.h"
#include "data/Carpetas.h"
#include "data/Conexiones.h"
#include "data/Errores.h"
#include "data/EscrituraArchivo.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"
#include "images/Conversion.h"
#include "ui/Aspecto.h"
#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/CursorEspera.h"
#include "ui/Fuentes.h"
#include "ui/Iconos.h"
#include "ui/Mensajes.h"
#include "ui/Plataforma.h"
#include "ui/Twips.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPainterPathStroker>
#include <QRegularExpression>
#include <QStandardPaths>

namespace images
{

namespace
{
const QColor kNoElegido = ui::vbColor(ui::paleta::kGrisHumo);
const QColor kNoElegidoEncima = ui::vbColor(ui::paleta::kGrisCarbon);
const QColor kElegido = ui::vbColor(ui::paleta::kNegroHumo);
const QColor kBlanco = ui::vbColor(ui::paleta::kBlanco);
// These positions and sizes are in twips, like the other toolbar coordinates, and ui::Twips turns
// them into pixels when a widget is placed.
constexpr int kBarraArriba = 720;
constexpr int kLado = 600;
constexpr int kListoIzquierda = 16260;
const char *const kPreguntaSalir = "¿Desea salir SIN guardar los cambios realizados?";
const char *const kSinDeshacer = "No tengo más acciones para deshacer";
const char *const kNadaQuePegar = "Que extraño, no hay nada para pegar";
constexpr int kTextoMaximo = 255;

// The toolbar's pictures: plain line drawings, light on the dark buttons.
QPixmap glifo(const QString &clave)
{
    const int s = 24;
    QPixmap pixmap(s, s);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = ui::vbColor(ui::paleta::kGrisTrama);
    p.setPen(QPen(c, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (clave == "ajustar") {
        p.drawRect(5, 5, 14, 14);
        p.drawLine(2, 2, 7, 7);
        p.drawLine(22, 22, 17, 17);
    } else if (clave == "expandir") {
        p.drawEllipse(3, 3, 13, 13);
        p.drawLine(15, 15, 21, 21);
        p.drawLine(7, 9, 12, 9);
        p.drawLine(9, 7, 9, 12);
    } else if (clave == "descargar") {
        p.drawLine(12, 3, 12, 16);
        p.drawPolyline(QPolygon({QPoint(7, 11), QPoint(12, 16), QPoint(17, 11)}));
        p.drawLine(4, 20, 20, 20);
    } else if (clave == "editar" || clave == "lapiz") {
        p.drawLine(5, 19, 18, 6);
        p.drawLine(4, 20, 6, 16);
    } else if (clave == "copiar") {
        p.drawRect(4, 4, 11, 11);
        p.drawRect(9, 9, 11, 11);
    } else if (clave == "pegar") {
        p.drawRect(5, 5, 14, 16);
        p.drawRect(9, 3, 6, 4);
    } else if (clave == "deshacer") {
        // Arc angles count in sixteenths of a degree: this one starts at twelve o'clock, and the
        // negative span runs 200 degrees clockwise.
        p.drawArc(6, 6, 14, 12, 90 * 16, -200 * 16);
        p.drawPolyline(QPolygon({QPoint(9, 3), QPoint(12, 6), QPoint(9, 9)}));
    } else if (clave == "mouse") {
        p.setBrush(c);
        p.drawPolygon(QPolygon({QPoint(7, 3), QPoint(7, 19), QPoint(11, 15), QPoint(17, 15)}));
    } else if (clave == "linea") {
        p.drawLine(4, 20, 20, 4);
    } else if (clave == "circulo" || clave == "circuloR") {
        if (clave == "circuloR")
            p.setBrush(c);
        p.drawEllipse(4, 4, 16, 16);
    } else if (clave == "cuadro" || clave == "cuadroR") {
        if (clave == "cuadroR")
            p.setBrush(c);
        p.drawRect(4, 4, 16, 16);
    } else if (clave == "texto") {
        p.setFont(ui::fuente("Open Sans", 13, true));
        p.drawText(QRect(0, 0, s, s), Qt::AlignCenter, "A");
    } else if (clave == "menos") {
        p.drawLine(6, 12, 18, 12);
    } else if (clave == "mas") {
        p.drawLine(6, 12, 18, 12);
        p.drawLine(12, 6, 12, 18);
    }
    // A key that matches no branch gives a fully transparent picture, not a null one.
    return pixmap;
}

// Round caps and joins let the separate segments of a pencil stroke meet without notches. A pen
// that is not cosmetic has its width scaled by the painter's transform, along with the shape.
QPen lapiz(const QColor &color, int grosor)
{
    QPen pen(color, grosor, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setCosmetic(false);
    return pen;
}

// Tool numbers are the toolbar's indices. From 5 to 9 they are the shapes dragged out from an
// anchor: 5 is the line, 6 and 8 are ellipses, 7 and 9 boxes, with 8 and 9 filled. The pencil (2)
// and the text (11) take other paths.
bool esForma(int herramienta)
{
    return herramienta >= 5 && herramienta <= 9;
}

bool esElipse(int herramienta)
{
    return herramienta == 6 || herramienta == 8;
}

bool esLinea(int herramienta)
{
    return herramienta == 5;
}

// Draws a shape from `a` to `b`; a box with coinciding corners or an ellipse
// without width draws nothing.
void dibujarForma(QPainter &p, int herramienta, const QPoint &a, const QPoint &b)
{
    if (esLinea(herramienta)) {
        p.drawLine(a, b);
        return;
    }
    const QRect caja = QRect(a, b).normalized();
    if (esElipse(herramienta)) {
        // Taking the smaller coordinates as the corner makes the drag's direction irrelevant: from
        // (30, 10) to (10, 20) the ellipse starts at (10, 10) and measures 20 by 10. The size is
        // the distance between the points, not QRect's count of pixels, which is one more.
        if (a.x() != b.x())
            p.drawEllipse(QRectF(QPointF(qMin(a.x(), b.x()), qMin(a.y(), b.y())),
                                 QSizeF(qAbs(b.x() - a.x()), qAbs(b.y() - a.y()))));
    } else if (a != b) {
        p.drawRect(
            QRectF(QPointF(caja.topLeft()), QSizeF(qAbs(b.x() - a.x()), qAbs(b.y() - a.y()))));
    }
}

// The band a stroked outline covers, a little wider than the pen: the tiles
// it crosses are the ones a line or an outline can change.
QPainterPath contorno(const QPainterPath &forma, int grosor)
{
    QPainterPathStroker trazo;
    // The extra 4 leaves 2 pixels on each side of the pen: a width of 3 gives a band of 7.
    trazo.setWidth(grosor + 4);
    return trazo.createStroke(forma);
}

// Gives the bare outline, without pen width, for contorno() to widen. A pencil segment shares the
// line's path, and whatever is neither line nor ellipse counts as a box. It must follow the same
// geometry as dibujarForma(), or the band would miss tiles the shape changes.
QPainterPath formaDe(int herramienta, const QPoint &a, const QPoint &b)
{
    QPainterPath forma;
    if (esLinea(herramienta) || herramienta == 2) {
        forma.moveTo(a);
        forma.lineTo(b);
    } else if (esElipse(herramienta)) {
        forma.addEllipse(QRectF(QPointF(a), QPointF(b)).normalized());
    } else {
        forma.addRect(QRectF(QPointF(a), QPointF(b)).normalized());
    }
    return forma;
}

// The margin is the whole pen width plus 2, though a stroke reaches out by about half its width,
// so mitred corners fit as well. It also gives a single point an area: with a equal to b and a
// width of 1 the zone is 6 by 6.
QRectF zonaTrazo(const QPoint &a, const QPoint &b, int grosor)
{
    const double m = grosor + 2;
    return QRectF(QPointF(a), QPointF(b)).normalized().adjusted(-m, -m, m, m);
}
} // namespace

// --- canvas, rubber band, pasted picture ---------------------------------

LienzoVista::LienzoVista(APLwImagenes *ventana, QWidget *parent)
    : QWidget(parent), m_ventana(ventana)
{
    setObjectName("Lienzo");
    // Qt no longer clears the background before painting, so paintEvent() has to cover the whole
    // exposed area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void LienzoVista::paintEvent(QPaintEvent *evento)
{
    QPainter p(this);
    const QImage &vista = m_ventana->modelo().vista();
    const QRect r = evento->rect();
    // The fill comes first because the picture may not cover the whole area or may have
    // transparent pixels. The same rectangle then serves as source and target, so one pixel of the
    // view is one pixel of the canvas, and mouse positions can be used for drawing without
    // conversion.
    p.fillRect(r, ui::vbColor(ui::paleta::kGrisCarbon));
    p.drawImage(r.topLeft(), vista, r);
}

// The canvas keeps no drawing state; this and the next two handlers leave it to the window, with
// positions relative to the canvas.
void LienzoVista::mousePressEvent(QMouseEvent *evento)
{
    m_ventana->lienzoPulsado(evento);
}

void LienzoVista::mouseMoveEvent(QMouseEvent *evento)
{
    m_ventana->lienzoMovido(evento);
}

void LienzoVista::mouseReleaseEvent(QMouseEvent *evento)
{
    m_ventana->lienzoSoltado(evento);
}

BandaForma::BandaForma(QWidget *parent) : QWidget(parent)
{
    setObjectName("LienzoBanda");
    // The band covers the canvas while a shape is dragged, so it must let mouse events through to
    // it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void BandaForma::mostrar(int herramienta, const QPoint &ancla, const QPoint &fin, int grosor)
{
    m_herramienta = herramienta;
    m_ancla = ancla;
    m_fin = fin;
    m_grosor = grosor;
    // Taking the parent's whole area makes the band's coordinates the canvas's own, so the anchor
    // and the end can be painted as they come. Each mouse move calls this again with a new end.
    setGeometry(parentWidget()->rect());
    show();
    raise();
    update();
}

void BandaForma::paintEvent(QPaintEvent *)
{
    // Inverts what lies under it, so that the band shows on any picture.
    QPainter p(this);
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(lapiz(ui::vbColor(ui::paleta::kBlanco), m_grosor));
    // The filled tools invert their inside too, so the preview shows the shape's extent but not
    // the chosen colour.
    if (m_herramienta == 8 || m_herramienta == 9)
        p.setBrush(ui::vbColor(ui::paleta::kBlanco));
    dibujarForma(p, m_herramienta, m_ancla, m_fin);
}

ImagenPegada::ImagenPegada(QWidget *parent) : QLabel(parent)
{
    setObjectName("LienzoImagenPegada");
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setScaledContents(true);
    hide();
}

// Keeps the picture beside the label's pixmap, because applying the paste draws from this copy. A
// null picture empties both.
void ImagenPegada::setImagen(const QImage &imagen)
{
    m_imagen = imagen;
    if (imagen.isNull())
        clear();
    else
        setPixmap(QPixmap::fromImage(imagen));
}

void ImagenPegada::mousePressEvent(QMouseEvent *evento)
{
    if (evento->button() == Qt::LeftButton)
        m_agarre = evento->position().toPoint();
}

void ImagenPegada::mouseMoveEvent(QMouseEvent *evento)
{
    if (evento->buttons() != Qt::LeftButton)
        return;
    // The position is relative to the label, so adding its distance from the grip keeps the
    // grabbed point under the pointer. Grabbed at (10, 10) with the label at (100, 50), a pointer
    // at (25, 12) moves the label to (115, 52). m_agarre stays fixed, as the next position is
    // measured from the new place.
    move(pos() + evento->position().toPoint() - m_agarre);
}

// --- the window ----------------------------------------------------------

const QVector<QRgb> &APLwImagenes::paleta()
{
    // Built once, on the first call. The order is that of the colour menu, where option n takes
    // entry n - 1, and the 16 entries fill its grid of four by four.
    static const QVector<QRgb> colores = [] {
        QVector<QRgb> c;
        for (ui::ColorVB n :
             {16777215, 8421504, 4210752, 0, 1828853, 1539823, 1916647, 1974756, 1513656, 4199768,
              8070248, 4791587, 7221544, 7159822, 3372551, 3321163})
            c << ui::vbColor(n).rgb();
        return c;
    }();
    return colores;
}

APLwImagenes::APLwImagenes(const QImage &imagen, int proceso, QWidget *parent)
    : core::VentanaSecundaria(parent, ui::BarraTitulo::Estilo::Programa), m_proceso(proceso)
{
    setObjectName("APLwImagenes");
    setFont(ui::fuente("Open Sans Light", 9.75));
    borde()->hide();

    // Over the whole work area, from the top of the screen.
    const QRect area = ui::plataforma().areaTrabajo(parent ? parent->window() : nullptr);
    const int ancho = ui::Twips::dePixeles(area.width());
    const int alto = ui::Twips::dePixeles(area.height());
    setTamanoTwips(ancho, alto);
    move(area.left(), 0);

    ui::BarraTitulo *barra = barraTitulo();
    barra->setObjectName("BarraTitulo");
    barra->titulo()->setObjectName("BarraTituloTXT");
    barra->botonCerrar()->setObjectName("BarraTituloBarraBTN_Cerrar");
    barra->setMovible(false);

    m_modelo.setVentana(ancho, alto);
    Lienzo = new LienzoVista(this, this);
    // The band, the text and the pasted picture are children of the canvas, so their positions are
    // canvas coordinates and they travel with it when it is dragged.
    m_banda = new BandaForma(Lienzo);
    LienzoTexto = new QLabel(Lienzo);
    LienzoTexto->setObjectName("LienzoTexto");
    // Clicks on the label must reach the canvas, where a click moves the pending text.
    LienzoTexto->setAttribute(Qt::WA_TransparentForMouseEvents);
    LienzoTexto->setAttribute(Qt::WA_TranslucentBackground);
    LienzoTexto->setAutoFillBackground(false);
    LienzoTexto->setMargin(0);
    LienzoTexto->hide();
    LienzoImagenPegada = new ImagenPegada(Lienzo);

    FormEstado = new QLabel("ACTUALIZANDO...", this);
    FormEstado->setObjectName("FormEstado");
    FormEstado->setFont(ui::fuente("Open Sans Light", 20.25));
    QPalette pal = FormEstado->palette();
    pal.setColor(QPalette::WindowText, ui::vbColor(ui::paleta::kPlata));
    FormEstado->setPalette(pal);
    FormEstado->adjustSize();
    FormEstado->move(ui::Twips::aPixeles(ModeloLienzo::kMargen),
                     ui::Twips::aPixeles(ModeloLienzo::kBarraAlto));
    FormEstado->hide();

    construirBarra();
    construirMenus();
    // The order matters: the model needs the picture before colocarLienzo() asks it for the
    // canvas's rectangle and cursorLienzo() for its zoom.
    m_modelo.cargar(imagen);
    colocarLienzo();
    cursorLienzo();
    // Expanding makes sense just for a picture that had to be reduced to fit.
    BarraBTN_Zoom[2]->setEnabled(m_modelo.reducida());
}

ui::BotonPlano *APLwImagenes::botonBarra(const QString &nombre, const QString &consejo,
                                         int izquierda, const QString &clave)
{
    auto *b = new ui::BotonPlano(this);
    b->setObjectName(nombre);
    b->setToolTip(consejo);
    b->setColores(kNoElegido, kNoElegidoEncima, kBlanco, kBlanco);
    if (!clave.isEmpty())
        b->setImagen(glifo(clave));
    // Without focus, a click on the toolbar does not take the keyboard away from text being typed.
    b->setFocusPolicy(Qt::NoFocus);
    ui::Twips::colocar(b, izquierda, kBarraArriba, kLado, kLado);
    return b;
}

void APLwImagenes::construirBarra()
{
    BarraBTN_Zoom[1] = botonBarra("BarraBTN_Zoom(1)", "Ajustar", 120, "ajustar");
    BarraBTN_Zoom[2] = botonBarra("BarraBTN_Zoom(2)", "Expandir", 750, "expandir");
    for (int i : {1, 2})
        connect(BarraBTN_Zoom[i], &QAbstractButton::clicked, this,
                [this, i] { BarraBTN_Zoom_Click(i); });
    marcarGrupo({BarraBTN_Zoom[1], BarraBTN_Zoom[2]}, BarraBTN_Zoom[1]);
    BarraBTN_ImagenDescargar =
        botonBarra("BarraBTN_ImagenDescargar", "Descargar", 1500, "descargar");
    connect(BarraBTN_ImagenDescargar, &QAbstractButton::clicked, this,
            &APLwImagenes::BarraBTN_ImagenDescargar_Click);
    // Looked up once per window: the tooltip, the button's visibility and the edit command all
    // rely on this result, so a setting changed later does not reach an open window.
    m_editor = editorExterno();
    BarraBTN_ImagenEditar =
        botonBarra("BarraBTN_ImagenEditar",
                   QString("Editar (%1)").arg(QFileInfo(m_editor).fileName()), 2130, "editar");
    connect(BarraBTN_ImagenEditar, &QAbstractButton::clicked, this,
            &APLwImagenes::BarraBTN_ImagenEditar_Click);
    BarraBTN_EdicionCopiar = botonBarra("BarraBTN_EdicionCopiar", "Copiar imagen", 2880, "copiar");
    connect(BarraBTN_EdicionCopiar, &QAbstractButton::clicked, this,
            &APLwImagenes::BarraBTN_EdicionCopiar_Click);
    BarraBTN_EdicionPegar = botonBarra("BarraBTN_EdicionPegar", "Pegar", 3510, "pegar");
    connect(BarraBTN_EdicionPegar, &QAbstractButton::clicked, this,
            &APLwImagenes::BarraBTN_EdicionPegar_Click);
    BarraBTN_EdicionDeshacer = botonBarra("BarraBTN_EdicionDeshacer", "Deshacer", 4140, "deshacer");
    connect(BarraBTN_EdicionDeshacer, &QAbstractButton::clicked, this,
            &APLwImagenes::BarraBTN_EdicionDeshacer_Click);

    // The index selects the slot in BarraBTN_Tool and is the value m_herramienta takes. The
    // numbers 3, 4 and 10 have no button, which is why loops over the array test each pointer.
    const struct {
        int indice;
        const char *consejo;
        int izquierda;
        const char *glifo;
    } herramientas[] = {{1, "Mouse: Normal", 4890, "mouse"},
                        {2, "Lápiz", 5520, "lapiz"},
                        {5, "Línea", 6150, "linea"},
                        {6, "Círculo", 6780, "circulo"},
                        {7, "Cuadro", 7410, "cuadro"},
                        {8, "Círculo relleno", 8040, "circuloR"},
                        {9, "Cuadro con relleno", 8670, "cuadroR"},
                        {11, "Texto", 9300, "texto"}};
    for (const auto &h : herramientas) {
        const int i = h.indice;
        BarraBTN_Tool[i] =
            botonBarra(QString("BarraBTN_Tool(%1)").arg(i), h.consejo, h.izquierda, h.glifo);
        connect(BarraBTN_Tool[i], &QAbstractButton::clicked, this,
                [this, i] { BarraBTN_Tool_Click(i); });
    }
    BarraBTN_Tool[1]->setColores(kElegido, kElegido, kBlanco, kBlanco);

    BarraBTN_FormatoBorde = botonBarra("BarraBTN_FormatoBorde", "Establecer borde", 10050, "");
    BarraBTN_FormatoBorde->setImagen(ui::Iconos::dibujarEn("icoBorde1", {24, 24}, kBlanco));
    connect(BarraBTN_FormatoBorde, &QAbstractButton::clicked, this, [this] {
        alternarMenu(BarraBTN_FormatoBordeMenu, "MenuBorde", BarraBTN_FormatoBorde);
    });

    BarraBTN_FormatoColorMCO = new QFrame(this);
    BarraBTN_FormatoColorMCO->setObjectName("BarraBTN_FormatoColorMCO");
    ui::fondo(BarraBTN_FormatoColorMCO, kElegido);
    ui::Twips::colocar(BarraBTN_FormatoColorMCO, 10800, kBarraArriba, kLado, kLado);
    BarraBTN_FormatoColor = new ui::BotonPlano(BarraBTN_FormatoColorMCO);
    BarraBTN_FormatoColor->setObjectName("BarraBTN_FormatoColor");
    BarraBTN_FormatoColor->setToolTip("Establecer color");
    BarraBTN_FormatoColor->setFocusPolicy(Qt::NoFocus);
    BarraBTN_FormatoColor->setColores(m_color, m_color, kBlanco, kBlanco);
    // The button leaves a rim of the frame around the chosen colour: 90 + 420 + 90 twips make the
    // frame's 600.
    ui::Twips::colocar(BarraBTN_FormatoColor, 90, 90, 420, 420);
    // The menu hangs from the frame, not from the button: alternarMenu() uses the anchor's own
    // coordinates, and the button's are relative to the frame instead of the window.
    connect(BarraBTN_FormatoColor, &QAbstractButton::clicked, this, [this] {
        alternarMenu(BarraBTN_FormatoColorMenu, "MenuColor", BarraBTN_FormatoColorMCO);
    });

    BarraBTN_FormatoFuenteN = botonBarra("BarraBTN_FormatoFuenteN", "Establecer fuente", 11550, "");
    ui::Twips::colocar(BarraBTN_FormatoFuenteN, 11550, kBarraArriba, 2730, kLado);
    BarraBTN_FormatoFuenteN->setText(m_fuenteNombre);
    BarraBTN_FormatoFuenteN->setFont(fuenteTexto());
    connect(BarraBTN_FormatoFuenteN, &QAbstractButton::clicked, this, [this] {
        alternarMenu(BarraBTN_FormatoFuenteNMenu, "MenuFuenteN", BarraBTN_FormatoFuenteN);
    });

    BarraBTN_FormatoFuenteTMCO = new QFrame(this);
    BarraBTN_FormatoFuenteTMCO->setObjectName("BarraBTN_FormatoFuenteTMCO");
    ui::fondo(BarraBTN_FormatoFuenteTMCO, kElegido);
    ui::Twips::colocar(BarraBTN_FormatoFuenteTMCO, 14310, kBarraArriba, 1800, kLado);
    BarraBTN_FormatoFuenteT = new QLabel("11", BarraBTN_FormatoFuenteTMCO);
    BarraBTN_FormatoFuenteT->setObjectName("BarraBTN_FormatoFuenteT");
    BarraBTN_FormatoFuenteT->setToolTip("Establecer tamaño fuente");
    BarraBTN_FormatoFuenteT->setAlignment(Qt::AlignCenter);
    BarraBTN_FormatoFuenteT->setFont(ui::fuente("Open Sans", 11));
    QPalette blanco = BarraBTN_FormatoFuenteT->palette();
    blanco.setColor(QPalette::WindowText, kBlanco);
    BarraBTN_FormatoFuenteT->setPalette(blanco);
    ui::Twips::colocar(BarraBTN_FormatoFuenteT, 0, 0, kLado, kLado);
    for (int i : {1, 2}) {
        auto *b = new ui::BotonPlano(BarraBTN_FormatoFuenteTMCO);
        b->setObjectName(QString("BarraBTN_FormatoFuenteTBTN(%1)").arg(i));
        b->setColores(kNoElegido, kNoElegidoEncima, kBlanco, kBlanco);
        b->setImagen(glifo(i == 1 ? "menos" : "mas"));
        b->setFocusPolicy(Qt::NoFocus);
        // The frame's 1800 twips hold three squares of 600: the size label at 0, the minus button
        // at 600 and the plus button at 1200.
        ui::Twips::colocar(b, kLado * i, 0, kLado, kLado);
        connect(b, &QAbstractButton::clicked, this,
                [this, i] { BarraBTN_FormatoFuenteTBTN_Click(i); });
        BarraBTN_FormatoFuenteTBTN[i] = b;
    }

    BotonAceptar = new ui::BotonPlano("¡Listo!", this);
    BotonAceptar->setObjectName("BotonAceptar");
    BotonAceptar->setFocusPolicy(Qt::NoFocus);
    BotonAceptar->setFont(ui::fuente("Open Sans", 11.25));
    const QColor verde = ui::vbColor(ui::paleta::kVerdeGuardar);
    BotonAceptar->setColores(verde, verde.lighter(110), kBlanco, kBlanco);
    // The button stretches to 90 twips short of the right edge. In a window 16000 twips wide the
    // result would be 16000 - 16350 = -350, so it is held at zero.
    ui::Twips::colocar(BotonAceptar, kListoIzquierda, kBarraArriba,
                       qMax(0, ui::Twips::dePixeles(width()) - (kListoIzquierda + 90)), kLado);
    connect(BotonAceptar, &QAbstractButton::clicked, this, &APLwImagenes::BotonAceptar_Click);

    // For viewing alone, the two zoom buttons and the download remain. With the tool buttons
    // hidden, the tool cannot be changed from the toolbar.
    if (m_proceso == kProcesoSoloVer) {
        for (QWidget *w : std::initializer_list<QWidget *>{
                 BarraBTN_ImagenEditar, BarraBTN_EdicionCopiar, BarraBTN_EdicionPegar,
                 BarraBTN_EdicionDeshacer, BarraBTN_FormatoBorde, BarraBTN_FormatoColorMCO,
                 BarraBTN_FormatoFuenteN, BarraBTN_FormatoFuenteTMCO, BotonAceptar})
            w->hide();
        for (ui::BotonPlano *b : BarraBTN_Tool)
            if (b)
                b->hide();
    } else if (m_editor.isEmpty()) {
        // An empty path means that no usable editor was found.
        BarraBTN_ImagenEditar->hide();
    }
}

void APLwImagenes::construirMenus()
{
    // The menus are children of the window, like the buttons they hang from, so they can drop over
    // the canvas. They start hidden, and alternarMenu() places and raises them.
    auto menu = [this](const char *nombre, int ancho, int alto, const QColor &fondo) {
        auto *m = new QFrame(this);
        m->setObjectName(nombre);
        ui::fondo(m, fondo);
        m->resize(ui::Twips::aPixeles(ancho), ui::Twips::aPixeles(alto));
        m->hide();
        return m;
    };
    BarraBTN_FormatoBordeMenu = menu("BarraBTN_FormatoBordeMenu", kLado, 4 * kLado, kNoElegido);
    for (int n = 1; n <= 4; ++n) {
        auto *b = new ui::BotonPlano(BarraBTN_FormatoBordeMenu);
        b->setObjectName(QString("BarraBTN_FormatoBordeOPT(%1)").arg(n));
        b->setImagen(ui::Iconos::dibujarEn(QString("icoBorde%1").arg(n), {24, 24}, kBlanco));
        b->setFocusPolicy(Qt::NoFocus);
        ui::Twips::colocar(b, 0, (n - 1) * kLado, kLado, kLado);
        connect(b, &QAbstractButton::clicked, this,
                [this, n] { BarraBTN_FormatoBordeOPT_Click(n); });
        BarraBTN_FormatoBordeOPT << b;
    }
    marcarGrupo(BarraBTN_FormatoBordeOPT, BarraBTN_FormatoBordeOPT.first());

    BarraBTN_FormatoColorMenu = menu("BarraBTN_FormatoColorMenu", 4 * kLado, 4 * kLado, kNoElegido);
    for (int i = 1; i <= paleta().size(); ++i) {
        auto *b = new ui::BotonPlano(BarraBTN_FormatoColorMenu);
        b->setObjectName(QString("BarraBTN_FormatoColorOPT(%1)").arg(i));
        const QColor c = QColor::fromRgb(paleta().at(i - 1));
        b->setColores(c, c, c, c);
        b->setFocusPolicy(Qt::NoFocus);
        // Options run row by row, four to a row: option 6 gives column 5 % 4 = 1 and row 5 / 4 =
        // 1, so it sits at 600, 600 twips.
        ui::Twips::colocar(b, kLado * ((i - 1) % 4), kLado * ((i - 1) / 4), kLado, kLado);
        connect(b, &QAbstractButton::clicked, this,
                [this, i] { BarraBTN_FormatoColorOPT_Click(i); });
        BarraBTN_FormatoColorOPT << b;
    }

    BarraBTN_FormatoFuenteNMenu =
        menu("BarraBTN_FormatoFuenteNMenu", 2730, ui::fuentesElegibles().size() * kLado,
             ui::vbColor(ui::paleta::kGrisOscuro));
    for (int f = 1; f <= ui::fuentesElegibles().size(); ++f) {
        const QString nombre = ui::fuentesElegibles().at(f - 1);
        auto *b = new ui::BotonPlano(nombre, BarraBTN_FormatoFuenteNMenu);
        b->setObjectName(QString("BarraBTN_FormatoFuenteNOPT(%1)").arg(f));
        // Bold and italic go by position in the list, so reordering ui::fuentesElegibles() would
        // give them to other fonts.
        QFont letra = ui::fuente(nombre, 11.25, f == 10 || f == 12);
        letra.setItalic(f == 8);
        b->setFont(letra);
        b->setColores(kNoElegido, kNoElegidoEncima, kBlanco, kBlanco);
        b->setFocusPolicy(Qt::NoFocus);
        ui::Twips::colocar(b, 0, (f - 1) * kLado, 2730, kLado);
        connect(b, &QAbstractButton::clicked, this,
                [this, f] { BarraBTN_FormatoFuenteNOPT_Click(f); });
        BarraBTN_FormatoFuenteNOPT << b;
    }
}

// Clears the whole group before marking one, so at most one button stays marked. Groups may hold
// null slots, and a null `elegido`, as value() gives for an index out of range, leaves none
// marked.
void APLwImagenes::marcarGrupo(const QVector<ui::BotonPlano *> &grupo, ui::BotonPlano *elegido)
{
    for (ui::BotonPlano *b : grupo)
        if (b)
            b->setColores(kNoElegido, kNoElegidoEncima, kBlanco, kBlanco);
    if (elegido)
        elegido->setColores(kElegido, kElegido, kBlanco, kBlanco);
}

void APLwImagenes::setTitulo(const QString &titulo)
{
    core::VentanaSecundaria::setTitulo(titulo);
}

// --- layout and view -------------------------------------------------------

void APLwImagenes::colocarLienzo()
{
    Lienzo->setGeometry(ui::Twips::aPixeles(m_modelo.lienzoTwips()));
    // An expanded or dragged canvas can reach under the toolbar, so it goes to the bottom of the
    // stack and the buttons stay visible.
    Lienzo->lower();
    Lienzo->update();
}

void APLwImagenes::disponer(ModeloLienzo::Zoom zoom)
{
    ui::CursorEspera espera;
    FormEstado->show();
    FormEstado->raise();
    // repaint() draws at once. With update() the notice would wait for the event loop, which does
    // not run until the layout is done and the notice hidden again.
    FormEstado->repaint();
    // Hidden until it has its new place, so the canvas is not seen with the old geometry and the
    // new view.
    Lienzo->hide();
    m_modelo.disponer(zoom);
    colocarLienzo();
    Lienzo->show();
    FormEstado->hide();
}

void APLwImagenes::proIMG_Ajustar()
{
    disponer(ModeloLienzo::Ajustar);
}

void APLwImagenes::proIMG_Expandir()
{
    disponer(ModeloLienzo::Expandir);
}

// Must run after each change of tool or zoom, as the cursor depends on both: the hand appears for
// the mouse tool in the expanded zoom, the one case in which a drag moves the canvas.
void APLwImagenes::cursorLienzo()
{
    if (m_herramienta == 1) {
        if (m_modelo.zoom() == ModeloLienzo::Ajustar)
            Lienzo->unsetCursor();
        else
            Lienzo->setCursor(ui::Iconos::cursor("curHandExpandir"));
    } else {
        Lienzo->setCursor(m_herramienta == 11 ? Qt::IBeamCursor : Qt::CrossCursor);
    }
}

void APLwImagenes::BarraBTN_Zoom_Click(int indice)
{
    // Floating text and pictures are placed in the coordinates of the present zoom, so they are
    // drawn before it changes.
    confirmarPendientes();
    // The button's index is compared with the zoom's own value, so the two numberings must agree.
    if (indice == m_modelo.zoom())
        return;
    marcarGrupo({BarraBTN_Zoom[1], BarraBTN_Zoom[2]}, BarraBTN_Zoom[indice]);
    disponer(indice == 1 ? ModeloLienzo::Ajustar : ModeloLienzo::Expandir);
    cursorLienzo();
}

void APLwImagenes::BotonAceptar_Click()
{
    // Pending text and a pasted picture are part of what the user sees: they
    // go into the picture handed back, whatever the zoom.
    confirmarPendientes();
    // A picture shown reduced first goes to the expanded zoom, by the same path as its button.
    if (m_modelo.reducida() && m_modelo.zoom() == ModeloLienzo::Ajustar)
        BarraBTN_Zoom_Click(2);
    // Recorded before accept(), because closeEvent() asks about unsaved changes unless the dialog
    // already counts as accepted.
    data::sesion().responderDialogo(true);
    accept();
}

void APLwImagenes::closeEvent(QCloseEvent *evento)
{
    // The tests run from left to right, so the question appears just when there are changes and
    // the dialog was not accepted. A refusal ignores the event and returns before the base class
    // can close the window.
    if (m_modelo.cambios() && !data::sesion().dialogoAceptado() &&
        !ui::Mensajes::preguntar(this, kPreguntaSalir, ui::IconoMensaje::Ninguno)) {
        evento->ignore();
        return;
    }
    core::VentanaSecundaria::closeEvent(evento);
}

void APLwImagenes::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), ui::vbColor(ui::paleta::kGrisGrafito));
    // The hatch pattern paints its lines and leaves the gaps as they are, so the solid fill has to
    // come first.
    p.fillRect(rect(), QBrush(ui::vbColor(ui::paleta::kGrisHumo), Qt::BDiagPattern));
}

void APLwImagenes::mousePressEvent(QMouseEvent *evento)
{
    proFormatoMenu_Cerrar();
    setFocus();
    core::VentanaSecundaria::mousePressEvent(evento);
}

// Returns true for a key dealt with here. F1, Escape and Ctrl+Q come before the pending text and
// so cannot be typed into it, while a plain Q leaves the switch and reaches the text like other
// letters.
bool APLwImagenes::teclaPrevia(QKeyEvent *evento)
{
    const Qt::KeyboardModifiers mods = evento->modifiers() & ~Qt::KeypadModifier;
    switch (evento->key()) {
    case Qt::Key_F1:
        // Help over this window's rectangle; the editor itself stays as it is.
        {
            const QRect r = core::areaVentana(this);
            core::proVentanaModalMostrar(core::VentanaAyudas, r.x(), r.y(), r.width(), r.height());
        }
        return true;
    case Qt::Key_Escape:
        // An open menu uses up the Escape: the text and the pasted picture stay, and a second
        // press discards them.
        if (!m_menuVisible.isEmpty()) {
            proFormatoMenu_Cerrar();
        } else {
            if (m_textoPendiente)
                proLienzoTexto_Cancelar();
            if (m_pegadaPendiente)
                proLienzoImagenPegada_Cancelar();
        }
        return true;
    case Qt::Key_Q:
        if (mods == Qt::ControlModifier) {
            cerrarSiHabilitado();
            return true;
        }
        break;
    default:
        break;
    }
    if (m_textoPendiente) {
        teclearTexto(evento);
        return true;
    }
    // Reached without pending text, when the apostrophe counts as dealt with and other keys do
    // not. While typing, it has already gone to teclearTexto().
    return evento->text() == QLatin1String("'");
}

// --- tools and drawing -----------------------------------------------------

void APLwImagenes::BarraBTN_Tool_Click(int indice)
{
    // The pending text or picture belongs to the tool being left, and it is drawn before
    // m_herramienta changes.
    confirmarPendientes();
    QVector<ui::BotonPlano *> grupo(std::begin(BarraBTN_Tool), std::end(BarraBTN_Tool));
    marcarGrupo(grupo, BarraBTN_Tool[indice]);
    m_herramienta = indice;
    cursorLienzo();
}

// Shift alone makes both sides equal to the shorter one, on the pointer's side of the anchor: from
// (100, 100), a pointer at (130, 160) gives (130, 130) and one at (160, 80) gives (120, 80). Ctrl
// alone holds a line to the longer axis, so (130, 160) becomes (100, 160). Other combinations,
// such as both keys together, return the pointer unchanged.
QPoint APLwImagenes::proLienzo_RestringirPuntoFinal(const QPoint &ancla, const QPoint &puntero,
                                                    Qt::KeyboardModifiers teclas, bool linea)
{
    // Other modifier flags, such as the keypad's, are dropped so that the exact comparisons below
    // still match.
    const Qt::KeyboardModifiers m =
        teclas & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int dx = qAbs(puntero.x() - ancla.x());
    const int dy = qAbs(puntero.y() - ancla.y());
    if (m == Qt::ShiftModifier) {
        if (dy >= dx)
            return QPoint(puntero.x(), puntero.y() > ancla.y() ? ancla.y() + dx : ancla.y() - dx);
        return QPoint(puntero.x() > ancla.x() ? ancla.x() + dy : ancla.x() - dy, puntero.y());
    }
    if (m == Qt::ControlModifier && linea)
        return dy >= dx ? QPoint(ancla.x(), puntero.y()) : QPoint(puntero.x(), ancla.y());
    return puntero;
}

void APLwImagenes::lienzoPulsado(QMouseEvent *evento)
{
    if (evento->button() != Qt::LeftButton)
        return;
    // Noted for all tools before the branches below return, because the release uses it to tell
    // whether the press was on the canvas.
    m_pulsadoEnLienzo = true;
    const QPoint punto = evento->position().toPoint();
    if (m_modelo.zoom() == ModeloLienzo::Expandir && m_herramienta == 1) {
        m_desplazando = true;
        m_desplazarDesde = punto;
        Lienzo->setCursor(ui::Iconos::cursor("curHandExpandirHold"));
        return;
    }
    if (m_herramienta == 11) {
        // The first click starts an empty text; later ones skip this block and move the label with
        // what was typed so far.
        if (!m_textoPendiente) {
            m_textoPendiente = true;
            m_texto.clear();
            restyleTexto();
            LienzoTexto->show();
        }
        LienzoTexto->move(punto + QPoint(ui::Twips::aPixeles(60), -ui::Twips::aPixeles(180)));
        LienzoTexto->raise();
        return;
    }
    if (m_herramienta != 2 && !esForma(m_herramienta))
        return;
    m_dibujando = true;
    m_ancla = punto;
    m_previo = punto;
    if (m_herramienta == 2) {
        const QColor color = m_color;
        const int grosor = m_borde;
        // The pencil marks the picture on the press, so a click without movement leaves a dot. The
        // callback captures locals by reference, so it is valid just during the call to dibujar(),
        // whose result is the area to repaint.
        Lienzo->update(m_modelo.dibujar(zonaTrazo(punto, punto, grosor), [&](QPainter &p) {
            QPen pen = lapiz(color, grosor);
            pen.setCapStyle(Qt::SquareCap);
            p.setPen(pen);
            p.drawPoint(QPointF(punto));
        }));
    } else {
        // The anchor serves as both ends at first, which draws nothing yet for an ellipse or a
        // box.
        m_banda->mostrar(m_herramienta, m_ancla, m_ancla, m_borde);
    }
}

void APLwImagenes::lienzoMovido(QMouseEvent *evento)
{
    if (evento->buttons() != Qt::LeftButton)
        return;
    const QPoint punto = evento->position().toPoint();
    if (m_desplazando) {
        // The canvas moves under the pointer, so m_desplazarDesde must stay as it was: grabbed at
        // x 50 and read at 60, the canvas shifts by 10 and the pointer reads 50 again. The model
        // gets the same shift in twips, to keep its rectangle in step with the widget.
        const QPoint d = punto - m_desplazarDesde;
        m_modelo.desplazar(d.x() * ui::Twips::porPixel, d.y() * ui::Twips::porPixel);
        Lienzo->move(Lienzo->pos() + d);
        return;
    }
    if (!m_dibujando)
        return;
    if (m_herramienta == 2) {
        // Each move draws one segment from the previous point and then starts from the new one.
        // confirmar() is left to the release, so the whole stroke closes as a single action.
        const QPoint previo = m_previo;
        m_previo = punto;
        const QColor color = m_color;
        const int grosor = m_borde;
        Lienzo->update(m_modelo.dibujar(
            zonaTrazo(punto, previo, grosor),
            [&](QPainter &p) {
                p.setPen(lapiz(color, grosor));
                p.drawLine(punto, previo);
            },
            contorno(formaDe(2, punto, previo), grosor)));
        return;
    }
    // The end is worked out from the real pointer on each move, so pressing or letting go of Shift
    // or Ctrl shows with the next movement.
    const QPoint fin =
        proLienzo_RestringirPuntoFinal(m_ancla, punto, evento->modifiers(), esLinea(m_herramienta));
    m_banda->mostrar(m_herramienta, m_ancla, fin, m_borde);
}

void APLwImagenes::lienzoSoltado(QMouseEvent *evento)
{
    if (evento->button() != Qt::LeftButton)
        return;
    const bool clic = m_pulsadoEnLienzo;
    // Cleared on each left release, so a press on the canvas counts once.
    m_pulsadoEnLienzo = false;
    if (m_desplazando) {
        m_desplazando = false;
        Lienzo->setCursor(ui::Iconos::cursor("curHandExpandir"));
    } else if (m_dibujando) {
        m_dibujando = false;
        if (esForma(m_herramienta))
            terminarForma(evento->position().toPoint(), evento->modifiers());
        else
            m_modelo.confirmar();
    }
    // A click on the canvas fixes the floating picture, whereas a release that ends a drag of that
    // picture had no press here and leaves it floating. The drawing under way is finished first,
    // so the picture ends up on top of it.
    if (clic && m_pegadaPendiente)
        proLienzoImagenPegada_Aplicar();
    Lienzo->setFocus();
}

void APLwImagenes::terminarForma(const QPoint &punto, Qt::KeyboardModifiers teclas)
{
    m_banda->hide();
    const int h = m_herramienta;
    const QPoint a = m_ancla;
    // Computed again with the point and keys of the release, which may differ from those of the
    // last move the band showed.
    const QPoint b = proLienzo_RestringirPuntoFinal(a, punto, teclas, esLinea(h));
    const QColor color = m_color;
    const int grosor = m_borde;
    const bool relleno = h == 8 || h == 9;
    Lienzo->update(m_modelo.dibujar(
        zonaTrazo(a, b, grosor),
        [&](QPainter &p) {
            QPen pen = lapiz(color, grosor);
            // Boxes need sharp corners, where the pen from lapiz() would round them.
            if (!esLinea(h) && !esElipse(h))
                pen.setJoinStyle(Qt::MiterJoin);
            p.setPen(pen);
            if (relleno)
                p.setBrush(color);
            // Smoothing is for ellipses; lines and boxes keep hard edges.
            p.setRenderHint(QPainter::Antialiasing, esElipse(h));
            dibujarForma(p, h, a, b);
        },
        // A filled shape covers most tiles of its box anyway.
        relleno ? QPainterPath() : contorno(formaDe(h, a, b), grosor)));
    m_modelo.confirmar();
}

// --- text ------------------------------------------------------------------

bool APLwImagenes::caracterAdmitido(QChar c)
{
    // The test comes before the conversion, so at(0) reads the code of a character that exists in
    // Windows-1252. The range then refuses control codes below 32 and the code 255: "ñ", code 241,
    // passes, while a tab, code 9, does not.
    if (!data::Texto::cabeEn1252(QString(c)))
        return false;
    const uchar codigo = uchar(data::Texto::a1252(QString(c)).at(0));
    return codigo >= 32 && codigo <= 254;
}

QFont APLwImagenes::fuenteTexto() const
{
    return ui::fuente(m_fuenteNombre, m_fuenteTamano);
}

// Must run after each change to the pending text, its colour or its font, as the label does not
// follow the members by itself. The bar at the end stands for the caret; it is added to the label
// and not to m_texto, so it does not reach the picture.
void APLwImagenes::restyleTexto()
{
    QPalette pal = LienzoTexto->palette();
    pal.setColor(QPalette::WindowText, m_color);
    LienzoTexto->setPalette(pal);
    LienzoTexto->setFont(fuenteTexto());
    LienzoTexto->setText(m_texto + "|");
    LienzoTexto->adjustSize();
    LienzoTexto->repaint();
}

void APLwImagenes::teclearTexto(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        proLienzoTexto_Aplicar();
        return;
    }
    if (evento->key() == Qt::Key_Backspace) {
        // chop() on an empty text does nothing, so Backspace needs no check.
        m_texto.chop(1);
    } else {
        const QString t = evento->text();
        // Keys that give no character, such as the arrows, have an empty text and are ignored. The
        // bar is refused because it serves as the caret, and from 255 characters on further typing
        // has no effect.
        if (t.size() == 1 && t != "|" && caracterAdmitido(t.at(0)) && m_texto.size() < kTextoMaximo)
            m_texto += t;
    }
    restyleTexto();
}

void APLwImagenes::proLienzoTexto_Aplicar()
{
    if (!m_textoPendiente)
        return;
    if (!m_texto.isEmpty()) {
        QFont letra = fuenteTexto();
        // Fixes the height in pixels as seen on screen. A size in points would be converted with
        // the resolution of the picture being painted and could come out larger or smaller than
        // the label.
        letra.setPixelSize(QFontInfo(letra).pixelSize());
        const QRect caja = LienzoTexto->geometry();
        const QString texto = m_texto;
        const QColor color = m_color;
        // The box is far larger than the text could need, so it sets no limit. Measuring and
        // drawing use the same origin, flags and font, so the zone matches what is drawn, with 2
        // pixels to spare on each side.
        const QRectF zona = QFontMetricsF(letra)
                                .boundingRect(QRectF(caja.topLeft(), QSizeF(1e6, 1e6)),
                                              Qt::AlignLeft | Qt::AlignTop, texto)
                                .adjusted(-2, -2, 2, 2);
        Lienzo->update(m_modelo.dibujar(zona, [&](QPainter &p) {
            p.setRenderHint(QPainter::TextAntialiasing);
            p.setFont(letra);
            p.setPen(color);
            p.drawText(QRectF(caja.topLeft(), QSizeF(1e6, 1e6)), Qt::AlignLeft | Qt::AlignTop,
                       texto);
        }));
    }
    m_modelo.confirmar();
    // With the text already in the picture, this just clears the pending state, so that a later
    // confirmarPendientes() does not draw it again. An empty text ends the same way without
    // drawing.
    proLienzoTexto_Cancelar();
}

void APLwImagenes::proLienzoTexto_Cancelar()
{
    m_textoPendiente = false;
    m_texto.clear();
    LienzoTexto->clear();
    LienzoTexto->hide();
}

// Draws what still floats over the canvas into the picture. Call it before reading the picture or
// changing what canvas coordinates mean. Text goes first, so a pasted picture lies over it.
void APLwImagenes::confirmarPendientes()
{
    if (m_textoPendiente)
        proLienzoTexto_Aplicar();
    if (m_pegadaPendiente)
        proLienzoImagenPegada_Aplicar();
}

// --- format menus ----------------------------------------------------------

void APLwImagenes::alternarMenu(QFrame *menu, const QString &nombre, QWidget *ancla)
{
    // Read before the call below, which clears m_menuVisible. A click on the button of the open
    // menu therefore closes it, while another button swaps the menus, so one at most is open.
    const bool visible = m_menuVisible == nombre;
    proFormatoMenu_Cerrar();
    if (visible)
        return;
    // QRect's bottom() is the last row inside, so one more is the first row below: an anchor at y
    // 48 and 40 high has its bottom at 87, and the menu starts at 88.
    menu->move(ancla->x(), ancla->geometry().bottom() + 1);
    menu->raise();
    menu->show();
    m_menuVisible = nombre;
}

// The names must match those passed to alternarMenu(): an unknown one would be forgotten here with
// its menu still showing.
void APLwImagenes::proFormatoMenu_Cerrar()
{
    if (m_menuVisible == "MenuBorde")
        BarraBTN_FormatoBordeMenu->hide();
    else if (m_menuVisible == "MenuColor")
        BarraBTN_FormatoColorMenu->hide();
    else if (m_menuVisible == "MenuFuenteN")
        BarraBTN_FormatoFuenteNMenu->hide();
    m_menuVisible.clear();
}

void APLwImagenes::BarraBTN_FormatoBordeOPT_Click(int n)
{
    marcarGrupo(BarraBTN_FormatoBordeOPT, BarraBTN_FormatoBordeOPT.value(n - 1));
    // The option's number is itself the pen width used by the pencil, the lines and the outlines
    // drawn from now on.
    m_borde = n;
    BarraBTN_FormatoBorde->setImagen(
        ui::Iconos::dibujarEn(QString("icoBorde%1").arg(n), {24, 24}, kBlanco));
    proFormatoMenu_Cerrar();
}

void APLwImagenes::BarraBTN_FormatoColorOPT_Click(int n)
{
    m_color = QColor::fromRgb(paleta().value(n - 1));
    BarraBTN_FormatoColor->setColores(m_color, m_color, kBlanco, kBlanco);
    proFormatoMenu_Cerrar();
    // Pending text takes the new colour as a whole; what was already drawn into the picture keeps
    // its own. The font and size commands work the same way.
    if (m_textoPendiente)
        restyleTexto();
}

void APLwImagenes::BarraBTN_FormatoFuenteNOPT_Click(int n)
{
    marcarGrupo(BarraBTN_FormatoFuenteNOPT, BarraBTN_FormatoFuenteNOPT.value(n - 1));
    m_fuenteNombre = ui::fuentesElegibles().value(n - 1);
    BarraBTN_FormatoFuenteN->setText(m_fuenteNombre);
    BarraBTN_FormatoFuenteN->setFont(fuenteTexto());
    proFormatoMenu_Cerrar();
    if (m_textoPendiente)
        restyleTexto();
}

void APLwImagenes::BarraBTN_FormatoFuenteTBTN_Click(int indice)
{
    // Steps past 8 or 40 are refused without a word.
    const int tamano = m_fuenteTamano + (indice == 1 ? -1 : 1);
    if (tamano < 8 || tamano > 40)
        return;
    m_fuenteTamano = tamano;
    BarraBTN_FormatoFuenteT->setText(QString::number(tamano));
    // The font button previews the text tool's font as it will print.
    BarraBTN_FormatoFuenteN->setFont(fuenteTexto());
    if (m_textoPendiente)
        restyleTexto();
}

// --- undo, clipboard, pasted picture ---------------------------------------

void APLwImagenes::BarraBTN_EdicionDeshacer_Click()
{
    // Undo acts on the model alone: text or a picture still floating is neither drawn nor removed
    // by it.
    if (!m_modelo.deshacer()) {
        ui::Mensajes::informar(this, kSinDeshacer, ui::IconoMensaje::Ninguno);
        return;
    }
    // Takes the canvas's rectangle from the model again and repaints all of it, as undoing gives
    // no area to update.
    colocarLienzo();
}

void APLwImagenes::BarraBTN_EdicionCopiar_Click()
{
    // Applied first so that the copy holds what the user sees on the canvas.
    confirmarPendientes();
    if (QClipboard *portapapeles = QGuiApplication::clipboard())
        portapapeles->setImage(m_modelo.imagen());
}

void APLwImagenes::BarraBTN_EdicionPegar_Click()
{
    // An earlier paste still floating is drawn before a new one takes its label, so two pastes in
    // a row keep both pictures. This happens even if the clipboard then has nothing to offer.
    confirmarPendientes();
    QClipboard *portapapeles = QGuiApplication::clipboard();
    const QMimeData *datos = portapapeles ? portapapeles->mimeData() : nullptr;
    // No clipboard, no data, no picture among the data and a picture that cannot be read all end
    // as a null image, with one message for them all.
    const QImage imagen = datos && datos->hasImage() ? portapapeles->image() : QImage();
    if (imagen.isNull()) {
        ui::Mensajes::informar(this, kNadaQuePegar, ui::IconoMensaje::Ninguno);
        return;
    }
    m_pegadaPendiente = true;
    LienzoImagenPegada->setImagen(imagen);
    // Placed at the canvas's top left corner in its own pixel size, even when that corner has been
    // dragged out of sight.
    LienzoImagenPegada->setGeometry(QRect(QPoint(0, 0), imagen.size()));
    LienzoImagenPegada->show();
    LienzoImagenPegada->raise();
}

void APLwImagenes::proLienzoImagenPegada_Aplicar()
{
    if (!m_pegadaPendiente)
        return;
    // The label is a child of the canvas, so its geometry is already in canvas coordinates. The
    // picture is stretched to that box as the label shows it, its frame left out.
    const QRect caja = LienzoImagenPegada->geometry();
    const QImage imagen = LienzoImagenPegada->imagen();
    Lienzo->update(m_modelo.dibujar(QRectF(caja), [&](QPainter &p) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(caja), imagen);
    }));
    m_modelo.confirmar();
    proLienzoImagenPegada_Cancelar();
}

// Drops the picture without touching the model, so it serves both to discard a paste and to clean
// up after applying one.
void APLwImagenes::proLienzoImagenPegada_Cancelar()
{
    m_pegadaPendiente = false;
    LienzoImagenPegada->setImagen(QImage());
    LienzoImagenPegada->hide();
}

// --- saving a copy, external editor ----------------------------------------

void APLwImagenes::BarraBTN_ImagenDescargar_Click()
{
    confirmarPendientes();
    static const QStringList entradas{"Formato PNG (*.png)", "Formato JPG (*.jpg *.jpeg)",
                                      "Formato BMP (*.bmp)", "Formato GIF (*.gif)",
                                      "Formato TIFF (*.tif)"};
    QString elegida;
    QString ruta = ui::plataforma().elegirArchivoGuardar(this, "Descargar", windowTitle(),
                                                         entradas.join(";;"), &elegida);
    if (ruta.isEmpty())
        return;
    static const QStringList conocidas{"png", "jpg", "jpeg", "bmp", "gif", "tif", "tiff"};
    // A known extension wins over the entry chosen in the dialog: "foto.bmp" stays as it is under
    // the PNG entry. "foto.v2" has an unknown one and becomes "foto.v2.png".
    if (!conocidas.contains(QFileInfo(ruta).suffix().toLower())) {
        // A name without a known extension takes the one of the entry chosen.
        const int i = entradas.indexOf(elegida);
        static const char *const extensiones[] = {".png", ".jpg", ".bmp", ".gif", ".tif"};
        // The extensions follow the order of the dialog's entries, so the two lists must change
        // together. An entry that is not recognised gives ".jpg".
        ruta += extensiones[i < 0 ? 1 : i];
    }
    ui::CursorEspera espera;
    proIMG_Descargar(ruta);
}

// The extension alone decides the format, and any that is not listed falls back to JPEG. Returns
// false after recording the error when the picture could not be written.
bool APLwImagenes::proIMG_Descargar(const QString &destino)
{
    const QString extension = QFileInfo(destino).suffix().toLower();
    const char *id = kFormatoJPEG;
    if (extension == "png")
        id = kFormatoPNG;
    else if (extension == "bmp")
        id = kFormatoBMP;
    else if (extension == "gif")
        id = kFormatoGIF;
    else if (extension == "tif" || extension == "tiff")
        id = kFormatoTIFF;
    QString error;
    if (proIMG_Convertir(m_modelo.imagen(), destino, id, 100, "LZW", &error))
        return true;
    core::proErrorRegistrar(data::Errores::kAplicacion, error, "Clinara", "APLwImagenes",
                            "proIMG_Descargar", data::sesion().ZUVGLvUsuarioNombre,
                            QDir::toNativeSeparators(destino), this, true);
    return false;
}

// Returns the program's full path, or an empty string when the setting is blank, nothing is found
// or the result is not an executable file. A directory may carry the executable permission as
// well, hence the isFile() test.
QString APLwImagenes::editorExterno()
{
    const QString ajuste = data::Conexiones::ajuste("EditorImagenes").trimmed();
    if (ajuste.isEmpty())
        return QString();
    // A bare name is looked for on the search path; a path must be a program.
    const QString ruta =
        QFileInfo(ajuste).isAbsolute() ? ajuste : QStandardPaths::findExecutable(ajuste);
    const QFileInfo info(ruta);
    return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
}

QString APLwImagenes::carpetaTemporal()
{
    const QString kx = data::Carpetas::usuario() + "Quorvanta KX/";
    const QString carpeta = kx + "Temporal/";
    // Created from the outside in, since each folder lies within the one before. This runs for
    // each edit, so a folder deleted meanwhile is made again. The path ends in a slash, and
    // callers append the file name directly.
    data::Carpetas::crear(data::Carpetas::usuario(), true);
    data::Carpetas::crear(kx, true);
    data::Carpetas::crear(carpeta, true);
    return carpeta;
}

void APLwImagenes::BarraBTN_ImagenEditar_Click()
{
    confirmarPendientes();
    const QString programa = m_editor;
    if (programa.isEmpty())
        return;
    ui::CursorEspera espera;
    const QString carpeta = carpetaTemporal();
    // Copies earlier runs left behind go with this run's first edit: the
    // names this window gives them, and the temporaries of a write of one
    // killed as it put it in place; regular files only.
    static bool limpiada = false;
    // The flag is static, so all windows of the process share one sweep. Later edits do not repeat
    // it, which spares the files the external program may still have open. It is set before
    // sweeping, so the sweep is not tried twice.
    if (!limpiada) {
        limpiada = true;
        // The twelve digits are those of the ddMMyyHHmmss stamp in the name below; a change to one
        // needs the same change to the other.
        static const QRegularExpression propia(QStringLiteral("img\\d{12}\\.temp"));
        data::barrerTemporales(carpeta, propia);
    }
    const QString ruta =
        carpeta + "img" + ui::plataforma().ahora().toString("ddMMyyHHmmss") + ".temp";
    QString error;
    // The content is BMP in spite of the name's ending. The program starts just when the file was
    // written, and `error` stays empty if both steps succeed, which is what the next test relies
    // on.
    if (escribirImagen(m_modelo.imagen(), ruta, "bmp", /*privado=*/true, &error) &&
        !ui::plataforma().iniciarPrograma(programa, {ruta}, carpeta))
        error = QString("No se pudo iniciar %1").arg(programa);
    if (error.isEmpty())
        return;
    // Ends the waiting cursor before the error is reported, instead of at the end of the method.
    espera.terminar();
    core::proErrorRegistrar(data::Errores::kAplicacion, error, "Clinara", "APLwImagenes",
                            "BarraBTN_ImagenEditar_Click", data::sesion().ZUVGLvUsuarioNombre,
                            QDir::toNativeSeparators(ruta), this, true);
}

} // namespace images

/*
 * Shows the pictures of an entry as thumbnails in a scrolling grid and keeps three things in step:
 * the model list, the frames with their pictures, and the count. Adding appends to the list and
 * fills the next frame; removing shifts the later pictures down one place and drops the last
 * frame. Clicks are caught by an event filter on frames and pictures and leave as signals carrying
 * the thumbnail's number. The count label is written apart from adding and removing, so a caller
 * follows those with mostrarCantidad(). Lengths are in twips and are turned into pixels as widgets
 * are placed.
 */
#include "documents/PanelImagenes.h"

#include "core/LecturaImagen.h"
#include "documents/GeometriaImagen.h"
#include "images/Conversion.h"
#include "ui/Iconos.h"
#include "ui/Mensajes.h"
#include "ui/Twips.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

namespace documents
{

namespace
{
// Frame 1 as designed, in the viewport's own coordinates.
constexpr int kMarcoDiseno = 60;
// Title and thumbnail area, in twips; together they give the panel its starting height of 300 +
// 4200 = 4500.
constexpr int kTitulo = 300;
constexpr int kAlto = 4200;
} // namespace

// The pixmap is stretched to the label whatever its proportions, so whoever sizes the label must
// keep the picture's aspect ratio, as leerGeometria() and tamanoMiniatura() are used for here.
MiniaturaImagen::MiniaturaImagen(QWidget *parent) : QLabel(parent)
{
    setScaledContents(true);
}

void MiniaturaImagen::setImagen(const QImage &imagen)
{
    m_imagen = imagen;
    setPixmap(imagen.isNull() ? QPixmap() : QPixmap::fromImage(imagen));
}

// The tooltip is more than a hint: proModulo_Imagen_Quitar() reads the name back from it when it
// moves a picture to the place before.
void MiniaturaImagen::poner(const QString &nombre, const QString &ruta, const QImage &imagen)
{
    setToolTip(nombre);
    m_ruta = ruta;
    setImagen(imagen);
}

PanelImagenes::PanelImagenes(QWidget *parent) : QWidget(parent)
{
    setObjectName("PanelImagenes");
    PanelImagenesCANT = new QLabel("0", this);
    PanelImagenesCANT->setObjectName("PanelImagenesCANT");
    ui::Twips::colocar(PanelImagenesCANT, 0, 0, kAncho, kTitulo);

    PanelImagenesLST_FDO = new QScrollArea(this);
    PanelImagenesLST_FDO->setObjectName("PanelImagenesLST_FDO");
    PanelImagenesLST_FDO->setFrameShape(QFrame::NoFrame);
    ui::Twips::colocar(PanelImagenesLST_FDO, 0, kTitulo, kAncho, kAlto);
    // Made without a parent because setWidget() hands it to the scroll area. The area does not
    // resize it, so the size refrescar() gives it decides how far the grid scrolls.
    m_lienzo = new QWidget;
    m_lienzo->setObjectName("PanelImagenesLST_FDOlienzo");
    PanelImagenesLST_FDO->setWidget(m_lienzo);

    PanelImagenesLST_IMGsel = new QFrame(m_lienzo);
    PanelImagenesLST_IMGsel->setObjectName("PanelImagenesLST_IMGsel");
    PanelImagenesLST_IMGsel->setFrameShape(QFrame::Box);
    PanelImagenesLST_IMGsel->setLineWidth(2);
    // The mark is raised over the selected thumbnail; without this it would take the clicks meant
    // for the frame and picture below it.
    PanelImagenesLST_IMGsel->setAttribute(Qt::WA_TransparentForMouseEvents);
    PanelImagenesLST_IMGsel->hide();

    // Frame 1 has to exist before anything is measured or added: lado() takes the side of all
    // thumbnails from its height. It stays hidden until the first picture arrives.
    crearElemento();
    const int lado = ladoQueCabe(
        ui::Twips::dePixeles(style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this)));
    ui::Twips::colocar(m_marcos.first(), kMarcoDiseno, kMarcoDiseno, lado, lado);
    m_marcos.first()->hide();
    refrescar();
    resize(ui::Twips::aPixeles(kAncho), ui::Twips::aPixeles(kTitulo + kAlto));
}

// Only the pointer changes; no thumbnail is built or removed. The list must hold as many images as
// the panel shows, since positions in one are used in the other, and it must outlive its use here.
// Null goes back to the panel's own list.
void PanelImagenes::setModelo(QVector<ImagenModelo> *lista)
{
    m_lista = lista ? lista : &m_propia;
}

// Halves the free width and rounds it down to whole pixels, never above kLadoDiseno. With 3200
// twips free and 15 twips to a pixel: 3200 / 2 = 1600, 1600 / 15 = 106, and 106 * 15 = 1590.
int PanelImagenes::ladoQueCabe(int anchoBarra)
{
    // Two columns and their three margins beside the vertical scroll bar,
    // in whole pixels so that rounding adds nothing.
    const int libre = kAncho - anchoBarra - 3 * GeometriaImagen::kMargen;
    const int pixel = ui::Twips::dePixeles(1);
    return qMin(kLadoDiseno, libre / 2 / pixel * pixel);
}

// Appends one frame and its picture to both vectors, which must stay the same length. Both widgets
// are filtered because a click lands on the picture where it covers the frame and on the frame
// elsewhere.
void PanelImagenes::crearElemento()
{
    const int n = m_marcos.size() + 1;
    auto *marco = new QFrame(m_lienzo);
    marco->setObjectName(QString("PanelImagenesLST_IMGmco(%1)").arg(n));
    marco->setCursor(ui::Iconos::cursor());
    marco->installEventFilter(this);
    auto *imagen = new MiniaturaImagen(marco);
    imagen->setObjectName(QString("PanelImagenesLST_IMG(%1)").arg(n));
    imagen->installEventFilter(this);
    m_marcos.append(marco);
    m_miniaturas.append(imagen);
}

int PanelImagenes::lado() const
{
    return qBound(0, ui::Twips::dePixeles(m_marcos.first()->height()), 32767);
}

// Checks against the frames that exist, not the images shown: in an empty panel marco(1) still
// returns the hidden first frame. Code that needs a real image compares with m_cantidad as well.
QFrame *PanelImagenes::marco(int n) const
{
    return n >= 1 && n <= m_marcos.size() ? m_marcos.at(n - 1) : nullptr;
}

MiniaturaImagen *PanelImagenes::miniatura(int n) const
{
    return n >= 1 && n <= m_miniaturas.size() ? m_miniaturas.at(n - 1) : nullptr;
}

bool PanelImagenes::proModulo_Imagen_AgregarMiniatura(const QString &ruta, const QString &nombre,
                                                      data::Lectura::Enlace enlace)
{
    // The picture is read before the count rises, so that a file that is no
    // picture leaves the panel as it was.
    const core::LecturaImagen lectura = core::tomarImagen(window(), ruta, enlace);
    const QImage &imagen = lectura.imagen;
    if (imagen.isNull())
        return false;
    const int s = lado();
    const int n = m_cantidad + 1;
    const QRectF geometria =
        GeometriaImagen::leerGeometria(GeometriaImagen::tamanoMiniatura(imagen.size(), s));
    // The first image reuses frame 1, so nothing is made for n = 1; from n = 2 on a new element is
    // needed.
    if (n > m_marcos.size())
        crearElemento();
    m_cantidad = n;
    m_lista->append({nombre, imagen, ruta});

    MiniaturaImagen *m = miniatura(n);
    ui::Twips::colocar(m, qRound(geometria.left()), qRound(geometria.top()),
                       qRound(geometria.width()), qRound(geometria.height()));
    m->poner(nombre, ruta, imagen);

    QFrame *f = marco(n);
    const QPoint esquina = GeometriaImagen::posicionMiniatura(n, s);
    ui::Twips::colocar(f, esquina.x(), esquina.y(), s, s);
    // A child added to a parent already on screen stays hidden until shown, and the picture was
    // hidden on its own if the panel had been emptied.
    f->show();
    m->show();
    // The selection stays where it was: only a caller that selects the new
    // image moves it.
    refrescar();
    return true;
}

// An `n` out of range is brought to the nearest image. With four images and n = 2, list item 1
// goes, pictures 3 and 4 move to places 2 and 3, and frame 4 is deleted. The selection is not
// touched.
void PanelImagenes::proModulo_Imagen_Quitar(int n)
{
    if (m_cantidad < 1)
        return;
    m_lista->removeAt(qBound(1, n, m_cantidad) - 1);
    // The last image leaves frame 1 in place, blank and hidden, because lado() still measures it.
    if (m_cantidad == 1) {
        MiniaturaImagen *m = m_miniaturas.first();
        m->poner(QString(), QString(), QImage());
        m->hide();
        m_marcos.first()->hide();
        m_cantidad = 0;
        refrescar();
        return;
    }
    for (int i = qMax(1, n); i < m_cantidad; ++i) {
        MiniaturaImagen *destino = miniatura(i);
        const MiniaturaImagen *origen = miniatura(i + 1);
        // The geometry moves with the picture: it was fitted to that picture's proportions, while
        // the frames are all alike.
        destino->setGeometry(origen->geometry());
        destino->poner(origen->toolTip(), origen->ruta(), origen->imagen());
    }
    delete m_marcos.takeLast(); // owns its picture
    // Drops just the pointer; the widget was deleted with its frame.
    m_miniaturas.removeLast();
    --m_cantidad;
    refrescar();
}

// Takes the picture from the list, so one put there by reemplazarImagen() is what gets written. A
// missing or empty image fails before any file is touched. `error` must not be null.
bool PanelImagenes::guardarArchivo(const QString &temporal, const QString &final, int n,
                                   QString *error) const
{
    const ImagenModelo *i = imagen(n);
    if (!i || i->imagen.isNull()) {
        *error = QString("No hay una imagen %1 en el panel").arg(n);
        return false;
    }
    return escribirImagenJpeg(i->imagen, temporal, final, error);
}

// The conversion runs only if the bitmap was written, and the result does not depend on whether
// `temporal` could be deleted.
bool escribirImagenJpeg(const QImage &imagen, const QString &temporal, const QString &final,
                        QString *error)
{
    // A bitmap in between: lossless, and far quicker to write than a PNG of a
    // large picture. Private like the copy it becomes, and gone either way.
    const bool ok =
        images::escribirImagen(imagen, temporal, "bmp", /*privado=*/true, error) &&
        images::proIMG_Convertir(temporal, final, images::kFormatoJPEG, 100, "LZW", error);
    QFile::remove(temporal);
    return ok;
}

void PanelImagenes::mostrarCantidad()
{
    PanelImagenesCANT->setText(QString::number(m_cantidad));
}

// Reads the label, not m_cantidad; the two differ after mostrarCantidadCero() or until
// mostrarCantidad() follows a change.
int PanelImagenes::cantidadMostrada() const
{
    return PanelImagenesCANT->text().toInt();
}

void PanelImagenes::mostrarCantidadCero()
{
    PanelImagenesCANT->setText("0");
}

void PanelImagenes::ajustarAlto(int altoPanel, int altoLista)
{
    resize(width(), ui::Twips::aPixeles(altoPanel));
    PanelImagenesLST_FDO->resize(PanelImagenesLST_FDO->width(), ui::Twips::aPixeles(altoLista));
}

// Sizes the canvas to the frames in use plus a margin. QRect::right() is left + width - 1, hence
// the + 1. With no images the empty rectangle has right and bottom at -1, which leaves a canvas of
// one margin each way.
void PanelImagenes::refrescar()
{
    QRect ocupado;
    for (int i = 1; i <= m_cantidad; ++i)
        ocupado |= marco(i)->geometry();
    const int margen = ui::Twips::aPixeles(GeometriaImagen::kMargen);
    m_lienzo->resize(ocupado.right() + 1 + margen, ocupado.bottom() + 1 + margen);
}

bool PanelImagenes::reemplazarImagen(int n, const QImage &imagen)
{
    MiniaturaImagen *m = n >= 1 && n <= m_cantidad ? miniatura(n) : nullptr;
    if (!m || imagen.isNull())
        return false;
    // The new picture may have other proportions, so its place in the frame is worked out again.
    const QRectF geometria =
        GeometriaImagen::leerGeometria(GeometriaImagen::tamanoMiniatura(imagen.size(), lado()));
    ui::Twips::colocar(m, qRound(geometria.left()), qRound(geometria.top()),
                       qRound(geometria.width()), qRound(geometria.height()));
    (*m_lista)[n - 1].imagen = imagen;
    m->setImagen(imagen);
    return true;
}

bool PanelImagenes::renombrar(int n, const QString &nombre)
{
    MiniaturaImagen *m = n >= 1 && n <= m_cantidad ? miniatura(n) : nullptr;
    if (!m)
        return false;
    (*m_lista)[n - 1].nombre = nombre;
    m->setToolTip(nombre);
    return true;
}

bool PanelImagenes::marcar(int n)
{
    const QFrame *f = n >= 1 && n <= m_cantidad ? marco(n) : nullptr;
    if (!f)
        return false;
    const QRect t = ui::Twips::dePixeles(f->geometry());
    // A frame at 60, 60 with a side of 1590 gets a mark at 30, 30 with a side of 1650, and the
    // view scrolls to 30 - 30 = 0.
    const QRect marca = t.adjusted(-30, -30, 30, 30);
    ui::Twips::colocar(PanelImagenesLST_IMGsel, marca.x(), marca.y(), marca.width(),
                       marca.height());
    PanelImagenesLST_IMGsel->show();
    // Frames made after the mark are stacked above it, so it is brought to the front each time.
    PanelImagenesLST_IMGsel->raise();
    QScrollBar *barra = PanelImagenesLST_FDO->verticalScrollBar();
    barra->setValue(ui::Twips::aPixeles(marca.y() - 30));
    m_seleccion = n;
    return true;
}

void PanelImagenes::ocultarMarca()
{
    m_seleccion = 0;
    PanelImagenesLST_IMGsel->hide();
}

bool PanelImagenes::eventFilter(QObject *objeto, QEvent *evento)
{
    const bool pulsacion =
        evento->type() == QEvent::MouseButtonPress || evento->type() == QEvent::MouseButtonDblClick;
    if (pulsacion && static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
        for (int i = 1; i <= m_cantidad; ++i) {
            if (objeto == marco(i) || objeto == miniatura(i)) {
                if (evento->type() == QEvent::MouseButtonDblClick)
                    Q_EMIT miniaturaDobleClic(i);
                else
                    Q_EMIT miniaturaPulsada(i);
                // Consuming the event keeps a press on the picture from passing on to its frame,
                // which is filtered too and would signal it again. Qt sends a press before a
                // double click, so listeners get miniaturaPulsada() first.
                return true;
            }
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

} // namespace documents

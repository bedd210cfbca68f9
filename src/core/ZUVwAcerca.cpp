/*
 * Draws a fixed-size about window and makes three of its labels act as links. The constructor
 * creates the labels and stores those three; eventFilter later compares the object under a click
 * with the stored pointers and asks Ayudas to open the matching address. The addresses pass
 * through Ayudas::direccionSegura at each use, so an unusable setting falls back to the default
 * given here. registrar hands the launcher a function that builds the window.
 */
#include "core/ZUVwAcerca.h"

#include "core/EtiquetaTwips.h"
#include "core/Lanzador.h"
#include "core/ZUVwAyudas.h"
#include "data/Conexiones.h"

#include "ui/Aspecto.h"
#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/Fuentes.h"
#include "ui/Iconos.h"
#include "ui/Twips.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace core
{

namespace
{

const QColor kTexto = ui::vbColor(ui::paleta::kPizarraClara);

// The maker's logo, drawn here: its name in white capitals on the band.
QPixmap logo(const QSize &tamano)
{
    // A new QPixmap holds undefined pixels, so it is cleared first; the transparent fill lets the
    // band under the label show around the letters.
    QPixmap p(tamano);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::TextAntialiasing);
    pintor.setPen(ui::vbColor(ui::paleta::kBlanco));
    QFont f = ui::fuente("Open Sans Extrabold", 20, true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    pintor.setFont(f);
    pintor.drawText(p.rect(), Qt::AlignCenter, "QUORVANTA");
    return p;
}

} // namespace

QString ZUVwAcerca::textoVersion(const QString &programa)
{
    const QFileInfo archivo(programa);
    if (!archivo.isFile())
        return QString();
    // One arg call places the three values together, so a percent sign inside a value is not taken
    // for another marker. A program file last modified on 7 March 2024 gives a text ending in
    // ".07032024".
    return QString("%1 %2.%3")
        .arg(data::Conexiones::kFuenteDatos, CLINARA_VERSION,
             archivo.lastModified().toString("ddMMyyyy"));
}

QUrl ZUVwAcerca::sitioFabricante()
{
    return Ayudas::direccionSegura("AcercaSitioFabricante", "https://www.quorvanta.co");
}

QUrl ZUVwAcerca::sitioProducto()
{
    return Ayudas::direccionSegura("AcercaSitioProducto", "https://zuv.quorvanta.co");
}

ZUVwAcerca::ZUVwAcerca(QWidget *padre) : VentanaSecundaria(padre)
{
    setObjectName("ZUVwAcerca");
    const QString descripcion = "Clinara";
    setTitulo(descripcion);
    setWindowTitle("Acerca");
    setMantenerMarco(true);
    setFont(ui::fuente("Open Sans Light", 9.75));
    pintarDialogo(this);
    botonCerrar()->setColorFondoEncima(ui::vbColor(ui::paleta::kRojoCierreOscuro));

    auto *banda = new QLabel(this);
    banda->setObjectName("Shape2");
    ui::fondo(banda, ui::paleta::kRojoCierre);
    ui::Twips::colocar(banda, 0, 600, 3975, 6615);

    m_logo = new QLabel(this);
    m_logo->setObjectName("Image1");
    ui::Twips::colocar(m_logo, 120, 6090, 3750, 750);
    // Must follow colocar: the pixmap takes the size the label has at this moment, and the name is
    // centred in it.
    m_logo->setPixmap(logo(m_logo->size()));

    m_pasion =
        etiquetaTwips(this, "Label1", ". . .", 1830, 6750, font(), ui::vbColor(ui::paleta::kRojo));
    m_pasion->setToolTip("Hecho con ¡PASIÓN!");

    etiquetaTwips(this, "Software(0)", descripcion, 4230, 780, ui::fuente("Open Sans", 20.25, true),
                  kTexto);
    m_marca = etiquetaTwips(this, "Software(1)", "Quorvanta ZUV®", 4230, 1380,
                            ui::fuente("Open Sans Light", 14.25, true),
                            ui::vbColor(ui::paleta::kAzulEnlace));
    m_marca->setToolTip(sitioProducto().host());

    auto *legal = etiquetaTwips(
        this, "Software(2)",
        "Advertencia: este programa está protegido por las leyes de derechos de autor y otros "
        "tratados internacionales. La reproducción o distribución no autorizadas de este "
        "programa, o de cualquier parte del mismo, puede dar lugar a sanciones civiles y penales, "
        "y será objeto de todas las acciones judiciales que correspondan.",
        4230, 4260, ui::fuente("Open Sans", 9), kTexto);
    legal->setWordWrap(true);
    legal->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Gives the wrapped text a fixed box. Its right edge, 4230 + 8565 = 12795, is the margin the
    // version label is aligned to below.
    ui::Twips::colocar(legal, 4230, 4260, 8565, 2025);

    etiquetaTwips(this, "Software(3)", "© Quorvanta. Todos los derechos reservados.", 4230, 6780,
                  ui::fuente("Open Sans", 11.25), kTexto);

    // Right-aligned: it grows to the left from the right margin of the notices.
    auto *version = etiquetaTwips(
        this, "Software(4)", textoVersion(QCoreApplication::applicationFilePath()), 12000, 6780,
        ui::fuente("Open Sans", 9.75), ui::vbColor(ui::paleta::kGrisAzulado));
    version->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // Replaces the provisional left position 12000: the label's own width is subtracted from the
    // margin at 12795 twips, so this has to run after the text is set. The vertical position is
    // kept.
    version->move(ui::Twips::aPixeles(4230 + 8565) - version->width(), version->y());

    for (QLabel *enlace : {m_logo, m_pasion, m_marca})
        ui::Iconos::manoEn(enlace);
    setTamanoTwips(13020, 7200);
}

void ZUVwAcerca::registrar()
{
    instalarVentana(VentanaAcerca, [](QWidget *padre) { return new ZUVwAcerca(padre); });
}

// Plain labels have no clicked signal, so the release of the left button is caught here. The link
// pointers are null until the constructor fills them and then match no object. The event still
// goes on to the base class.
bool ZUVwAcerca::eventFilter(QObject *objeto, QEvent *evento)
{
    // The window watches the whole application's events: only its own links count.
    if (evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
        if (objeto == m_logo) {
            Ayudas::abrir(sitioFabricante());
        } else if (objeto == m_pasion) {
            QUrl u = sitioFabricante();
            // Replaces whatever path the setting carries; the scheme and host stay as configured.
            u.setPath("/pasion");
            Ayudas::abrir(u);
        } else if (objeto == m_marca) {
            Ayudas::abrir(sitioProducto());
        }
    }
    return VentanaSecundaria::eventFilter(objeto, evento);
}

} // namespace core

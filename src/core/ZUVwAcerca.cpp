#include "core/ZUVwAcerca.h"

#include "core/ZUVwAyudas.h"
#include "data/Conexiones.h"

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

const QColor kTexto(87, 98, 117); // 7692887

// The maker's logo, drawn here: its name in white capitals on the band.
QPixmap logo(const QSize &tamano)
{
    QPixmap p(tamano);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::TextAntialiasing);
    pintor.setPen(Qt::white);
    QFont f = fuenteOpenSans("Extrabold", 20, true);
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

ZUVwAcerca::ZUVwAcerca(QWidget *padre)
    : DialogoPlano("ZUVwAcerca", "Acerca", 13020, 7200, padre, true)
{
    const QString descripcion = "Clinara";
    textoTitulo()->setText(descripcion);

    auto *banda = new QLabel(this);
    banda->setObjectName("Shape2");
    banda->setGeometry(0, twips(600), twips(3975), twips(6615));
    banda->setStyleSheet("background: rgb(217, 0, 0);");

    auto *imagen = new QLabel(this);
    imagen->setObjectName("Image1");
    imagen->setGeometry(twips(120), twips(6090), twips(3750), twips(750));
    imagen->setPixmap(logo(imagen->size()));
    imagen->setCursor(Qt::PointingHandCursor);
    imagen->setStyleSheet("background: transparent;");

    auto *pasion = etiqueta(this, "Label1", ". . .", 1830, 6750, font(), QColor(255, 0, 0));
    pasion->setToolTip("Hecho con ¡PASIÓN!");
    pasion->setCursor(Qt::PointingHandCursor);

    etiqueta(this, "Software(0)", descripcion, 4230, 780, fuenteOpenSans("", 20.25, true), kTexto);
    auto *marca = etiqueta(this, "Software(1)", "Quorvanta ZUV®", 4230, 1380,
                           fuenteOpenSans("Light", 14.25, true), QColor(0, 127, 204));
    marca->setToolTip(sitioProducto().host());
    marca->setCursor(Qt::PointingHandCursor);

    auto *legal = etiqueta(
        this, "Software(2)",
        "Advertencia: este programa está protegido por las leyes de derechos de autor y otros "
        "tratados internacionales. La reproducción o distribución no autorizadas de este "
        "programa, o de cualquier parte del mismo, puede dar lugar a sanciones civiles y penales, "
        "y será objeto de todas las acciones judiciales que correspondan.",
        4230, 4260, fuenteOpenSans("", 9), kTexto);
    legal->setWordWrap(true);
    legal->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    legal->resize(twips(8565), twips(2025));

    etiqueta(this, "Software(3)", "© Quorvanta. Todos los derechos reservados.", 4230, 6780,
             fuenteOpenSans("", 11.25), kTexto);

    // Right-aligned: it grows to the left from the right margin of the notices.
    auto *version =
        etiqueta(this, "Software(4)", textoVersion(QCoreApplication::applicationFilePath()), 12000,
                 6780, fuenteOpenSans("", 9.75), QColor(168, 174, 189));
    version->setAlignment(Qt::AlignRight | Qt::AlignTop);
    version->move(twips(4230 + 8565) - version->width(), version->y());

    for (QLabel *enlace : {imagen, pasion, marca})
        enlace->installEventFilter(this);
    for (QLabel *l : findChildren<QLabel *>()) {
        if (l->objectName().startsWith("Software("))
            l->installEventFilter(this);
    }
    banda->lower();
    vigilarTeclas();
}

bool ZUVwAcerca::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
        const QString nombre = objeto->objectName();
        if (nombre == QLatin1String("Image1")) {
            Ayudas::abrir(sitioFabricante());
        } else if (nombre == QLatin1String("Label1")) {
            QUrl u = sitioFabricante();
            u.setPath("/pasion");
            Ayudas::abrir(u);
        } else if (nombre == QLatin1String("Software(1)")) {
            Ayudas::abrir(sitioProducto());
        }
    }
    return DialogoPlano::eventFilter(objeto, evento);
}

} // namespace core

#include "images/EditorImagen.h"

#include "data/Sesion.h"
#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/Fuentes.h"
#include "ui/Iconos.h"
#include "ui/Plataforma.h"
#include "ui/Twips.h"

#include <QLabel>

namespace images
{

namespace
{
constexpr int kAnchoVentana = 9000;
constexpr int kAltoVentana = 7500;
constexpr int kMargenLienzo = 240;
constexpr int kArribaLienzo = 840;
constexpr int kAltoBoton = 555;
} // namespace

APLwImagenes::APLwImagenes(QWidget *padre)
    : VentanaSecundaria(padre, ui::BarraTitulo::Estilo::Programa)
{
    setObjectName("APLwImagenes");
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::white);
    setPalette(paleta);
    BarraTituloTXT = barraTitulo()->titulo();
    BarraTituloTXT->setObjectName("BarraTituloTXT");
    botonCerrar()->setImagen(ui::Iconos::imagen("ico24x24", "icoFormClose"));
    ui::Iconos::manoEn(botonCerrar());

    Lienzo = new QLabel(this);
    Lienzo->setObjectName("Lienzo");
    Lienzo->setAlignment(Qt::AlignCenter);
    ui::Twips::colocar(Lienzo, kMargenLienzo, kArribaLienzo, kAnchoVentana - 2 * kMargenLienzo,
                       kAltoVentana - kArribaLienzo - kAltoBoton - 2 * kMargenLienzo);

    BotonListo = new ui::BotonPlano("¡Listo!", this);
    BotonListo->setObjectName("BotonListo");
    BotonListo->setFont(ui::fuente("Open Sans", 11.25));
    BotonListo->setColores(ui::vbColor(6403197), ui::vbColor(6403197), Qt::white, Qt::white);
    ui::Iconos::manoEn(BotonListo);
    ui::Twips::colocar(BotonListo, kAnchoVentana - kMargenLienzo - 1800,
                       kAltoVentana - kMargenLienzo - kAltoBoton, 1800, kAltoBoton);
    // Accepting hides the window without closing it, so that the caller
    // still finds the canvas.
    connect(BotonListo, &QAbstractButton::clicked, this, [this] {
        data::sesion().responderDialogo(true);
        done(QDialog::Accepted);
    });
    setTamanoTwips(kAnchoVentana, kAltoVentana);
}

void APLwImagenes::setImagenLienzo(const QImage &imagen)
{
    m_lienzo = imagen;
    const QSize caja = Lienzo->size();
    Lienzo->setPixmap(imagen.isNull() || caja.isEmpty()
                          ? QPixmap()
                          : QPixmap::fromImage(imagen.scaled(caja, Qt::KeepAspectRatio,
                                                             Qt::SmoothTransformation)));
}

void APLwImagenes::preparar(const QString &titulo)
{
    setWindowTitle(titulo);
    setTitulo(titulo);
    setImagenLienzo(ZUVLCvIMG);
}

ResultadoEditorImagen abrirEditorImagen(QWidget *padre, const QImage &imagen, const QString &titulo,
                                        int proceso)
{
    APLwImagenes ventana(padre);
    ventana.ZUVLCvProceso = proceso;
    ventana.ZUVLCvIMG = imagen;
    ventana.preparar(titulo);
    data::sesion().responderDialogo(false);
    ui::plataforma().ejecutar(ventana);
    ResultadoEditorImagen r;
    r.aceptado = data::sesion().tomarDialogoAceptado();
    if (r.aceptado)
        r.imagen = ventana.imagenLienzo();
    return r;
}

} // namespace images

/*
 * Builds the column of field kind buttons and starts the drag that carries a kind out of it. A
 * table fixes order, heights and separators, and the constructor turns it into child widgets from
 * top to bottom. Each button keeps its drag data from construction; a press adds the grab point,
 * and a move that goes far enough sends the data off.
 */
#include "structures/MenuAgregarCampo.h"

#include "structures/TiposCampo.h"
#include "ui/Aspecto.h"
#include "ui/Colores.h"
#include "ui/Fuentes.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QDrag>
#include <QMouseEvent>

namespace structures
{

namespace
{

constexpr ui::ColorVB kFondoMenu = ui::paleta::kGrisCarbon;
constexpr ui::ColorVB kFondoBoton = ui::paleta::kGrisGrafito;
constexpr ui::ColorVB kFondoBotonEncima = ui::paleta::kNegroHumo;
// Sizes are in twips, like the menu's own width and height.
constexpr int kAnchoBoton = 2340;
constexpr int kAltoBoton = 600;
constexpr int kAltoBotonAlto = 720; // "Número incrementable" takes two lines
constexpr int kAltoSeparador = 30;

// Top to bottom: the control index of each button and whether a separator
// follows it.
struct Entrada {
    // Only goes into the button's object name; the place in the table decides the order on screen.
    int indice;
    TipoCampo tipo;
    bool separador;
    int alto;
};
// The heights fill the menu exactly: 12 buttons of 600, one of 720 and 9 separators of 30 make
// 8190, which is kAlto. A change here needs kAlto changed with it.
const Entrada kEntradas[] = {
    {1, TipoCampo::Titulo, false, kAltoBoton},
    {2, TipoCampo::TituloSeparador, true, kAltoBoton},
    {0, TipoCampo::Calculado, true, kAltoBoton},
    {11, TipoCampo::BuscarBD, true, kAltoBoton},
    {10, TipoCampo::Imagen, true, kAltoBoton},
    {9, TipoCampo::Fecha, true, kAltoBoton},
    {8, TipoCampo::OpcionSiNo, true, kAltoBoton},
    {12, TipoCampo::ListadoBD, false, kAltoBoton},
    {5, TipoCampo::Listado, true, kAltoBoton},
    {7, TipoCampo::NumeroIncrementable, false, kAltoBotonAlto},
    {6, TipoCampo::Numero, true, kAltoBoton},
    {4, TipoCampo::TextoAmplio, false, kAltoBoton},
    {3, TipoCampo::TextoCorto, true, kAltoBoton},
};

} // namespace

BotonTipoCampo::BotonTipoCampo(const QString &tipo, const QString &titulo, QWidget *parent)
    : ui::BotonPlano(titulo, parent)
{
    m_arrastre.tipo = tipo;
    m_arrastre.titulo = titulo;
    setProperty("Tag", tipo);
    // Pressing a button leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
}

void BotonTipoCampo::mousePressEvent(QMouseEvent *evento)
{
    if (evento->button() == Qt::LeftButton) {
        m_presion = evento->position().toPoint();
        m_presionado = true;
        m_arrastre.agarre =
            QPoint(ui::Twips::dePixeles(m_presion.x()), ui::Twips::dePixeles(m_presion.y()));
    }
    ui::BotonPlano::mousePressEvent(evento);
}

void BotonTipoCampo::mouseMoveEvent(QMouseEvent *evento)
{
    // A release does not clear `m_presionado`, so the held button is checked too. Moves shorter
    // than the system's drag distance still belong to a click.
    if (!m_presionado || !(evento->buttons() & Qt::LeftButton) ||
        (evento->position().toPoint() - m_presion).manhattanLength() <
            QApplication::startDragDistance()) {
        ui::BotonPlano::mouseMoveEvent(evento);
        return;
    }
    // The release that ends a drag does not reach this button, so the pressed state is cleared
    // before exec() blocks.
    m_presionado = false;
    setDown(false);
    // Qt disposes of the drag when it ends, and the drag owns its data, so neither is deleted
    // here.
    auto *drag = new QDrag(this);
    drag->setMimeData(datosArrastre(m_arrastre));
    drag->setPixmap(grab());
    // The same point as `agarre`, in pixels, which keeps the picture under the pointer where it
    // was grabbed.
    drag->setHotSpot(m_presion);
    drag->exec(Qt::CopyAction);
}

MenuAgregarCampo::MenuAgregarCampo(QWidget *parent) : QFrame(parent)
{
    setObjectName("BotonAgregarCampoMenu");
    ui::fondo(this, kFondoMenu);
    ui::Twips::colocar(this, 0, 0, kAncho, kAlto);

    const int margen = (kAncho - kAnchoBoton) / 2;
    int arriba = 0;
    int separadores = 0;
    for (const Entrada &e : kEntradas) {
        const DescriptorCampo &t = descriptorCampo(e.tipo);
        auto *b = new BotonTipoCampo(t.codigo(), t.titulo(), this);
        b->setObjectName(ui::nombreArreglo("BotonAgregarCampoMenuBTN", e.indice));
        b->setCursor(Qt::PointingHandCursor);
        b->setColores(ui::vbColor(kFondoBoton), ui::vbColor(kFondoBotonEncima),
                      ui::vbColor(ui::paleta::kBlanco), ui::vbColor(ui::paleta::kBlanco));
        b->setFont(ui::fuente("Open Sans", 11.25));
        b->setVariasLineas(true);
        const int alto = e.alto;
        ui::Twips::colocar(b, margen, arriba, kAnchoBoton, alto);
        arriba += alto;
        m_botones << b;
        if (!e.separador)
            continue;
        auto *sep = new QFrame(this);
        sep->setObjectName(ui::nombreArreglo("BotonAgregarCampoMenuSEP", ++separadores));
        sep->setStyleSheet(QString("border: none; border-top: 1px dotted %1;")
                               .arg(ui::vbColor(kFondoBoton).name()));
        ui::Twips::colocar(sep, margen, arriba + kAltoSeparador / 2 - 7, kAnchoBoton, 15);
        arriba += kAltoSeparador;
    }
    // Hidden explicitly, so showing the parent does not bring the menu up.
    hide();
}

} // namespace structures

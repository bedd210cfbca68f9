/*
 * Builds the main menu from one constant table and answers lookups in that same table. The
 * constructor walks it from top to bottom, stacking a button per row and adding a rule where the
 * group changes; a click on a button emits `elegida` with its entry. An entry's value is also its
 * index in the table and in the button vector, so the enum and the table must be changed together.
 */
#include "mainwindow/MenuPrincipal.h"

#include "mainwindow/AspectoAPP.h"
#include "mainwindow/Diseno.h"
#include "ui/Aspecto.h"
#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/Twips.h"

#include <QLabel>

namespace mainwindow
{

using namespace aspecto;

namespace
{

// The texts are UTF-8 and are converted with fromUtf8 wherever they are used, since names such as
// "FormMenuBTN_Contraseña" go beyond ASCII.
struct Fila {
    MenuPrincipal::Entrada entrada;
    const char *nombre;
    const char *texto;
    int grupo;
    int ventana; // window code of the launcher, 0 when the entry does something else
};

// The menu, in the order shown; a new group starts after a thin rule.
const Fila kMenu[] = {
    {MenuPrincipal::Ayuda, "FormMenuBTN_Ayuda", "Ayuda, soporte y asistencia", 0, 1},
    {MenuPrincipal::Acerca, "FormMenuBTN_Acerca", "Acerca de Clinara", 0, 2},
    {MenuPrincipal::Contrasena, "FormMenuBTN_Contraseña", "Contraseña", 1, 4},
    {MenuPrincipal::Preferencias, "FormMenuBTN_Preferencias", "Preferencias", 1, 8},
    {MenuPrincipal::QuitarInicio, "FormMenuBTN_QuitarInicio", "Quitar Inicio", 1, 0},
    {MenuPrincipal::DocumentosAdmin, "FormMenuBTN_DocumentosAdmin", "Documentos", 2, 11},
    {MenuPrincipal::DocumentosRecuperar, "FormMenuBTN_DocumentosRecuperar", "Pendientes", 2, 0},
    {MenuPrincipal::PlantillasPrescripciones, "FormMenuBTN_PlantillasPrescripciones",
     "Prescripciones médicas", 2, 15},
    {MenuPrincipal::FomularioMedico, "FormMenuBTN_FomularioMedico", "Formulario médico", 2, 16},
    {MenuPrincipal::CIE10, "FormMenuBTN_CIE10", "Clasificación CIE10", 2, 17},
    {MenuPrincipal::Entidades, "FormMenuBTN_Entidades", "Entidades", 3, 5},
    {MenuPrincipal::Profesionales, "FormMenuBTN_Profesionales", "Profesionales", 3, 0},
    {MenuPrincipal::Usuarios, "FormMenuBTN_Usuarios", "Administrar usuarios", 3, 9},
    {MenuPrincipal::Opciones, "FormMenuBTN_Opciones", "Opciones", 3, 0},
    {MenuPrincipal::Informes, "FormMenuBTN_Informes", "Informes", 3, 0},
    {MenuPrincipal::Respaldo, "FormMenuBTN_Respaldo", "Respaldo de seguridad", 3, 0},
    {MenuPrincipal::Salir, "FormMenuBTN_Salir", "Salir", 4, 0},
};
// This checks only the number of rows; their order is checked by the assertion in the constructor.
static_assert(sizeof(kMenu) / sizeof(kMenu[0]) == MenuPrincipal::kEntradas,
              "one row per entry, in the order of the entries");

// Twips.
constexpr double kAncho = 4800;
// Height kept free above the first button for the user's name.
constexpr double kCabecera = 780;
constexpr double kAltoBoton = 390;
// Extra height that each change of group adds.
constexpr double kRegla = 105;

} // namespace

MenuPrincipal::MenuPrincipal(QWidget *parent) : QFrame(parent)
{
    setObjectName("FormMenu");
    setFrameShape(QFrame::NoFrame);
    ui::fondo(this, kGrisOscuro);

    m_usuario = new QLabel(this);
    m_usuario->setObjectName("FormMenuTituloUsuario");
    m_usuario->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_usuario->setAttribute(Qt::WA_TranslucentBackground);
    m_usuario->setFont(fuente(12, true));
    m_usuario->setStyleSheet(QString("color: %1;").arg(ui::vbColor(kVerde).name(QColor::HexRgb)));
    ui::Twips::colocar(m_usuario, QRectF(300, 150, kAncho - 450, 480));

    // `y` is the top of the next item. The first two buttons sit at 780 and 1170; the group then
    // changes at 1560, so the rule goes to 1590 and the third button to 1665.
    double y = kCabecera;
    // Starts at the first row's group, so no rule is drawn above the first button.
    int grupo = 0;
    for (const Fila &f : kMenu) {
        // Holds the table to the enum's order, in debug builds only. A misplaced row would make
        // boton() and codigoVentana() answer for another entry.
        Q_ASSERT(f.entrada == m_botones.size());
        if (f.grupo != grupo) {
            auto *regla = new QFrame(this);
            regla->setFrameShape(QFrame::HLine);
            regla->setStyleSheet("color: " + ui::css(ui::paleta::kGrisRegla) + ";");
            ui::Twips::colocar(regla, QRectF(300, y + 30, kAncho - 600, 45));
            y += kRegla;
            grupo = f.grupo;
        }
        ui::BotonPlano *b =
            nuevoBoton(this, QString::fromUtf8(f.nombre), QString::fromUtf8(f.texto));
        b->setFont(fuente(10));
        colores(b, kGrisOscuro, kGrisEncima, kBlanco, kBlanco);
        b->setAlineacion(Qt::AlignLeft, 20);
        ui::Twips::colocar(b, QRectF(0, y, kAncho, kAltoBoton));
        const Entrada entrada = f.entrada;
        // The entry is captured by value, so each button keeps its own after the loop has moved
        // on.
        connect(b, &QPushButton::clicked, this, [this, entrada] { Q_EMIT elegida(entrada); });
        m_botones.append(b);
        y += kAltoBoton;
    }
    // The height is known only after the loop: 780 for the heading, 17 buttons of 390 and 4 rules
    // of 105 make 7830, plus 120 below the last button.
    ui::Twips::colocar(this, QRectF(0, 600, kAncho, y + 120));
    hide();
}

int MenuPrincipal::entrada(const QString &nombre)
{
    // The comparison is exact, including letter case.
    for (const Fila &f : kMenu)
        if (nombre == QString::fromUtf8(f.nombre))
            return f.entrada;
    return -1;
}

int MenuPrincipal::codigoVentana(Entrada entrada)
{
    // Indexes the table without a range check, so a -1 from entrada() must be ruled out before it
    // is passed here.
    return kMenu[entrada].ventana;
}

} // namespace mainwindow

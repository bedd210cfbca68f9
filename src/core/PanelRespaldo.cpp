/*
 * Lays out the backup panel and keeps the chosen file in its read-only box. A path arrives through
 * ponerArchivo(), from the file dialog or from a caller, and leaves through archivo(); the box
 * shows just the name while the full path travels in a property. The panel neither opens nor
 * checks the file: pressing the continue button only emits a signal.
 */
#include "core/PanelRespaldo.h"

#include "core/Recordatorio.h"
#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/CursorEspera.h"
#include "ui/Fuentes.h"
#include "ui/Iconos.h"
#include "ui/Plataforma.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace core
{

using namespace EstiloInicioSesion;
using ui::fuente;

PanelRespaldo::PanelRespaldo(QWidget *padre) : PanelInicioSesion(padre, "mAccesoR_Frame")
{
    ui::Twips::colocar(etiqueta(this, "mAccesoR_Titulo",
                                "Inicie sesión con un respaldo de seguridad", kVerde,
                                fuente("Open Sans", 11.25)),
                       480, 420); // sized to the text: the designed width cuts it in Open Sans
    // The eight entries become eight lines, the empty ones blank, because the text box does not
    // wrap.
    const QString explicacion = QStringList{"Si tiene un respaldo de seguridad que haya ",
                                            "realizado, búsquelo e inicie sesión con él.",
                                            "",
                                            "Con él podrá acceder e  imprimir la información.",
                                            "",
                                            "¿No sabe porqué llegó acá? 2 motivos:",
                                            "1. La conexión no se realizó satisfactoriamente",
                                            "2. Decidió iniciar sesión con un respaldo"}
                                    .join('\n');
    ui::Twips::colocar(textoFijo(this, "mAccesoR_Desc", explicacion, kTextoOscuro,
                                 fuente("Open Sans Light", 9.75)),
                       480, 780, 4335, 2775);
    auto *titulo2 = etiqueta(this, "mAccesoR_Titulo2", "&Seleccione un respaldo de seguridad",
                             kVerde, fuente("Open Sans", 11.25));
    ui::Twips::colocar(titulo2, 480, 3870);

    // Made before the field and the two buttons, so these siblings stack above it and stay
    // clickable. It spans 480 to 4815 twips across; the buttons inside end at 4335 + 450 = 4785.
    m_bordeArchivo = new BordeCampo(this, "mAccesoR_Shape1", false);
    ui::Twips::colocar(m_bordeArchivo, 480, 4200, 4335, 555);

    m_archivo = new QLineEdit(this);
    m_archivo->setObjectName("mAccesoR_Desc2");
    m_archivo->setReadOnly(true);
    m_archivo->setFrame(false);
    m_archivo->setStyleSheet(QString("QLineEdit { background: %1; color: %2; border: none; }")
                                 .arg(ui::css(ui::paleta::kBlanco), ui::css(kVerde)));
    ui::Twips::colocar(m_archivo, 600, 4350, 3105, 300);
    // The buddy makes the "&" in the caption a shortcut: Alt+S puts the focus on the box, which
    // accepts it although read-only, and the outline changes colour.
    titulo2->setBuddy(m_archivo);
    m_bordeArchivo->seguirFoco(m_archivo);

    auto *abrir = botonPlano(this, "mAccesoR_BotonAbrir", "...", kGrisBoton, kGrisBoton,
                             kTextoOscuro, fuente("Open Sans Light", 11.25));
    abrir->setToolTip("Buscar respaldo");
    ui::Twips::colocar(abrir, 3810, 4230, 525, 495);
    connect(abrir, &QPushButton::clicked, this, &PanelRespaldo::elegirArchivo);
    auto *quitar = botonPlano(this, "mAccesoR_BotonQuitar", QString(), kGrisBoton, kGrisBoton,
                              kTextoOscuro, fuente("Open Sans", 11.25));
    quitar->setImagen(ui::Iconos::imagen("ico16x16", "icoErase"));
    quitar->setToolTip("Borrar casilla");
    ui::Twips::colocar(quitar, 4335, 4230, 450, 495);
    connect(quitar, &QPushButton::clicked, this, &PanelRespaldo::quitarArchivo);

    // Created between the eraser and the continue button, which gives it that place in the default
    // tab order. It ends at 480 + 900 = 1380 twips, 90 short of the next button.
    crearBotonSalir(2);
    auto *seguir = botonPlano(this, "mAccesoR_BotonContinuar", "Continuar con inicio de sesión",
                              kVerde, kVerde);
    ui::Twips::colocar(seguir, 1470, 5070, 3330, 600);
    // Emitted even with no file chosen, so the receiver has to expect "" from archivo().
    connect(seguir, &QPushButton::clicked, this, &PanelRespaldo::continuar);
}

void PanelRespaldo::ponerArchivo(const QString &ruta)
{
    // For "/datos/copia.zuvdb" the box reads "copia.zuvdb" while the tag and tooltip hold the
    // whole path. The name is cut from the string alone, so the file need not exist.
    m_archivo->setText(ruta.isEmpty() ? QString() : QFileInfo(ruta).fileName());
    m_archivo->setProperty("tag", ruta);
    m_archivo->setToolTip(ruta);
}

QString PanelRespaldo::archivo() const
{
    // Reads the tag, not the visible text; before the first ponerArchivo() the property is unset
    // and gives "".
    return m_archivo->property("tag").toString();
}

void PanelRespaldo::elegirArchivo()
{
    const QString ruta = ui::plataforma().elegirArchivo(
        this, "Abrir respaldo de seguridad", QString(), "Respaldo de seguridad ZUV (*.zuvdb)");
    if (!ruta.isEmpty())
        ponerArchivo(ruta);
}

void PanelRespaldo::quitarArchivo()
{
    // The wait cursor lasts until this object goes out of scope, on either outcome below.
    const ui::CursorEspera espera;
    m_bordeArchivo->pintar(kBorde);
    // The box is cleared only if the remembered backup was deleted; otherwise the path stays and
    // archivo() still returns it, though the outline is already plain.
    if (Recordatorio::borrarRespaldo())
        ponerArchivo(QString());
}

} // namespace core

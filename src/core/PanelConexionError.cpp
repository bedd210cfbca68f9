/*
 * Builds the login panel for a database that cannot be reached and fills in its error box. The
 * constructor places the captions, the explanation and the buttons at fixed twip positions and
 * leaves the detail box empty; mostrarError writes the error into it later. The backup button
 * opens nothing here: it emits continuarConRespaldo and leaves the rest to whoever is connected.
 */
#include "core/PanelConexionError.h"

#include "core/ZUVwSysME.h"

#include "ui/BotonPlano.h"
#include "ui/Fuentes.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace core
{

using namespace EstiloInicioSesion;
using ui::fuente;

PanelConexionError::PanelConexionError(QWidget *padre)
    : PanelInicioSesion(padre, "mConectarEr_Frame")
{
    setFont(fuente("Open Sans", 9.75));

    ui::Twips::colocar(etiqueta(this, "mConectarEr_Label1", "¡Upss, algo sucede con la conexión!",
                                kRojoError, fuente("Open Sans", 11.25)),
                       480, 420);
    const QString explicacion = QStringList{"Al parecer no puedo conectarme a la base de",
                                            "datos en el PC principal. Sin esto no puedo",
                                            "continuar.",
                                            "",
                                            "Seguramente el problema esté en la red de",
                                            "datos. Por favor verifique que la configuración",
                                            "local, la red de datos, el PC principal, el recurso",
                                            "compartido y la base de datos se encuentren",
                                            "disponibles y habilitados."}
                                    .join('\n');
    // The explanation ends where the caption under it begins (designed 45 twips
    // lower, over that caption); its eight lines still fit.
    ui::Twips::colocar(
        textoFijo(this, "mConectarEr_Text1", explicacion, kTextoOscuro, fuente("Open Sans", 9.75)),
        480, 810, 4335, 3480 - 810);
    ui::Twips::colocar(etiqueta(this, "mConectarEr_Label2", "Mensaje de error", kRojoError,
                                fuente("Open Sans", 11.25)),
                       480, 3480);

    // The text box sits 30 twips inside this border on every side (480 + 30 = 510, 4335 - 60 =
    // 4275, 945 - 60 = 885), so the border stays visible around it. It is created first because
    // later siblings are stacked above earlier ones.
    m_bordeError = new BordeCampo(this, "mConectarEr_Shape1", false);
    ui::Twips::colocar(m_bordeError, 480, 3840, 4335, 945);
    m_errorDetalle = textoFijo(this, "mConectarEr_Text2", QString(), kRojoError,
                               fuente("Open Sans Light", 8.25));
    m_errorDetalle->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Long error lines wrap at the box's width, so they are read by scrolling down, not sideways.
    m_errorDetalle->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    ui::Twips::colocar(m_errorDetalle, 510, 3870, 4275, 885);
    m_bordeError->seguirFoco(m_errorDetalle);

    crearBotonSalir(1);
    auto *respaldo =
        botonPlano(this, "mConectarEr_BotonAccesoR", "Continuar con un respaldo", kVerde, kVerde);
    ui::Twips::colocar(respaldo, 1470, 5070, 3330, 600);
    connect(respaldo, &QPushButton::clicked, this, &PanelConexionError::continuarConRespaldo);
}

// Replaces whatever the box held. Description "X", number 5 and source "Y" give X, an empty line,
// "Número : 5" and "Fuente  : Y". Only the description passes through textoReporteMostrado.
void PanelConexionError::mostrarError(const data::ErrorBd &error)
{
    // The server's words may quote a setting whole (a host name of millions
    // of characters): shown as the error window shows them.
    m_errorDetalle->setPlainText(textoReporteMostrado(error.descripcion) + "\n\nNúmero : " +
                                 QString::number(error.numero) + "\nFuente  : " + error.fuente);
}

} // namespace core

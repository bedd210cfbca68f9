/*
 * Shows the support contact and a column of buttons that lead to help pages or start assistance
 * programs. One table drives the window: the constructor makes a button for each row, and a click
 * passes the row's number to Ayudas::pulsar, which tries a local program first and a web page
 * second. Ayudas keeps no state of its own and asks for the settings again on each call. Its
 * address check and its opener also serve the about window.
 */
#include "core/ZUVwAyudas.h"

#include "core/EtiquetaTwips.h"
#include "core/Lanzador.h"
#include "data/Carpetas.h"
#include "data/Conexiones.h"
#include "data/TextoArchivo.h"

#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/Fuentes.h"
#include "ui/Iconos.h"
#include "ui/Plataforma.h"
#include "ui/Twips.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace core
{

namespace
{

const char *const kServidorPredeterminado = "https://soporte.quorvanta.co";
const char *const kRutaServicio = "/services/apps.zuv/service.php";

// One row of the button table, with positions in twips. indice is the number used for lookups and
// object names, not the position in the array. A null texto takes the caption from a setting, and
// a null ayuda makes the tooltip show the page address.
struct BotonAyuda {
    int indice;
    const char *texto;
    int izquierda, arriba, ancho;
    const char *clave;
    const char *ayuda; // tooltip of the helper buttons
};

// Button 10's caption is the maker's web site name, a setting.
const BotonAyuda kBotones[] = {
    {1, "Tutoriales", 360, 3900, 5580, "ir.zuv.tuto", nullptr},
    {2, "Documentación", 360, 4530, 5580, "ir.zuv.docs", nullptr},
    {3, "Asistencia remota", 360, 5160, 3180, "ir.zuv.asisremot", nullptr},
    {4, "1", 3570, 5160, 570, "ir.zuv.asisremot", "AmmyAdmin®"},
    {5, "2", 4170, 5160, 570, "ir.zuv.asisremot", "Supremo®"},
    {6, "3", 4770, 5160, 570, "ir.zuv.asisremot", "TeamViever®"},
    {7, "4", 5370, 5160, 570, "ir.zuv.asisremot", "AeroAdmin®"},
    {8, "Asistencia web", 360, 5790, 5580, "ir.zuv.asisweb", nullptr},
    {9, "Asistencia presencial", 360, 6420, 5580, "ir.zuv.asispres", nullptr},
    {11, "Escribirle a Quorvanta", 360, 7050, 5580, "ir.zuv.cont", nullptr},
    {10, nullptr, 360, 8310, 5580, "ir.zuv.web", nullptr},
    {13, "Síguenos en Facebook®", 360, 8940, 2775, "ir.zuv.fb", nullptr},
    {14, "Síguenos en Twitter®", 3165, 8940, 2775, "ir.zuv.twt", nullptr},
};

// Searches by number because the numbers are neither in order nor complete: 11 stands before 10,
// and 12 is absent and gives null. Callers must check for null.
const BotonAyuda *botonDe(int indice)
{
    for (const BotonAyuda &b : kBotones) {
        if (b.indice == indice)
            return &b;
    }
    return nullptr;
}

bool esAsistente(int indice)
{
    return indice >= 4 && indice <= 7;
}

} // namespace

QUrl Ayudas::direccionSegura(const QString &ajuste, const QString &predeterminada)
{
    // A setting has to parse strictly, use https and name a host; one written with http gives the
    // default instead. The default itself is returned unchecked, so callers must pass a
    // well-formed https address.
    const QUrl configurada(data::Conexiones::ajuste(ajuste, predeterminada), QUrl::StrictMode);
    if (configurada.isValid() && configurada.scheme() == QLatin1String("https") &&
        !configurada.host().isEmpty())
        return configurada;
    return QUrl(predeterminada);
}

QUrl Ayudas::servidor()
{
    return direccionSegura("AyudaServidor", kServidorPredeterminado);
}

QUrl Ayudas::direccion(const QString &clave)
{
    const QUrl base = servidor();
    QUrl r;
    r.setScheme(base.scheme());
    // Takes just scheme and authority from the configured server, so a port is kept while a path
    // or query in the setting is dropped. The key goes into the query as it stands; the table's
    // keys hold only letters and dots.
    r.setAuthority(base.authority());
    r.setPath(kRutaServicio);
    r.setQuery("n=" + clave);
    return r;
}

QString Ayudas::claveBoton(int indice)
{
    const BotonAyuda *b = botonDe(indice);
    return b ? QString(b->clave) : QString();
}

QString Ayudas::programaBoton(int indice)
{
    if (!esAsistente(indice))
        return QString();
    // Maps buttons 4 to 7 onto helpers 1 to 4, the same digits their captions show: button 6 gives
    // 3. The file name is appended directly to the folder, which therefore has to end in a
    // separator.
    const int n = indice - 3;
    return data::Conexiones::ajuste(QString("AyudaAsistencia%1").arg(n),
                                    data::Carpetas::programa() +
                                        QString("Plugins ASIS-AR%1.exe").arg(n));
}

// Starts the helper only if its file exists, and otherwise falls through to the page. Buttons 4 to
// 7 share the key of button 3, so without their program they open the same page as that one. A
// number outside the table yields neither program nor key, and nothing happens.
void Ayudas::pulsar(int indice)
{
    const QString programa = programaBoton(indice);
    if (!programa.isEmpty() && QFileInfo(programa).isFile()) {
        ui::plataforma().iniciarPrograma(programa, {}, data::Carpetas::programa());
        return;
    }
    const QString clave = claveBoton(indice);
    if (!clave.isEmpty())
        abrir(direccion(clave));
}

void Ayudas::abrir(const QUrl &direccion)
{
    ui::plataforma().abrirDireccion(direccion);
}

ZUVwAyudas::ZUVwAyudas(QWidget *padre) : VentanaSecundaria(padre)
{
    setObjectName("ZUVwAyudas");
    setTitulo("Ayudas");
    setAyudaConF1(false); // only Esc and Ctrl+Q here
    setFont(ui::fuente("Open Sans Light", 9.75));
    pintarDialogo(this);
    botonCerrar()->setColorFondoEncima(ui::vbColor(ui::paleta::kRojoCierreOscuro));

    const QColor texto = ui::vbColor(ui::paleta::kPizarraClara);
    const QFont titulo = ui::fuente("Open Sans Extrabold", 14.25, true);
    const QFont pequena = ui::fuente("Open Sans Semibold", 8.25, true);
    const QFont numero = ui::fuente("Open Sans", 14.25);
    // The support data is the deployment's: settings with the maker's
    // defaults, on one line and cut as any text from a file (a damaged
    // setting of millions of characters would take the window a minute to
    // lay out, and spill over all of it).
    auto dato = [](const char *clave, const char *predeterminado) {
        return data::Texto::recortado(data::Conexiones::ajuste(clave, predeterminado));
    };
    etiquetaTwips(this, "Label8", "LÍNEA DE ATENCIÓN", 360, 960, titulo, texto);
    etiquetaTwips(this, "Label18", "LUNES A VIERNES 08:00 A 18:00 UTC-5", 360, 1380, pequena,
                  texto);
    etiquetaTwips(this, "Label11", dato("AyudaLineaNacional", "01 8000 413 660"), 360, 1740, numero,
                  texto);
    etiquetaTwips(this, "Label15", "COLOMBIA", 360, 2115, pequena, texto);
    etiquetaTwips(this, "Label13", dato("AyudaLineaMensajeria", "+57 316 412 0870"), 2940, 1740,
                  numero, texto);
    etiquetaTwips(this, "Label12", "OTROS PAÍSES", 2940, 2115, pequena, texto);
    etiquetaTwips(this, "Label14", "vía WHATSAPP®", 4335, 2115, pequena, texto);
    etiquetaTwips(this, "Label16", dato("AyudaLineaLocal", "(604) 448 2210"), 360, 2505, numero,
                  texto);
    // The setting is put in capitals here to match the fixed captions around it, whatever case it
    // was written in.
    etiquetaTwips(this, "Label17",
                  dato("AyudaCiudad", "MEDELLÍN").toUpper() + " (CENTRO DE SERVICIOS)", 360, 2880,
                  pequena, texto);
    etiquetaTwips(this, "Label9", "CANÁLES DE AYUDA Y ASISTENCIA", 360, 3390, titulo, texto);

    for (const BotonAyuda &b : kBotones) {
        auto *boton = new ui::BotonPlano(
            b.texto ? QString(b.texto) : dato("AyudaSitioNombre", "www.quorvanta.co"), this);
        boton->setObjectName(QString("Boton(%1)").arg(b.indice));
        boton->setFont(ui::fuente("Open Sans Light", 11.25));
        boton->setColores(ui::vbColor(ui::paleta::kGrisFondo),
                          ui::vbColor(ui::paleta::kVerdeGuardar),
                          ui::vbColor(ui::paleta::kGrisPizarra), ui::vbColor(ui::paleta::kBlanco));
        ui::Iconos::manoEn(boton);
        // Every button is 600 high. Full rows end at 360 + 5580 = 5940, which leaves the same 360
        // on the right of the 6300 wide window; button 3 ends at 3540 and button 4 starts at 3570,
        // a gap of 30.
        ui::Twips::colocar(boton, b.izquierda, b.arriba, b.ancho, 600);
        boton->setToolTip(b.ayuda ? QString(b.ayuda)
                                  : Ayudas::direccion(b.clave).toString(QUrl::FullyEncoded));
        const int indice = b.indice;
        // The number is captured by value, since the click comes long after the loop has ended.
        // With this window as context, the connection ends when the window is destroyed.
        connect(boton, &QPushButton::clicked, this, [indice] { Ayudas::pulsar(indice); });
    }
    setTamanoTwips(6300, 9915);
}

void ZUVwAyudas::registrar()
{
    instalarVentana(VentanaAyudas, [](QWidget *padre) { return new ZUVwAyudas(padre); });
}

} // namespace core

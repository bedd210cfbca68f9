/*
 * Opens the program's modal windows by code, each over a translucent backdrop. A fixed table says
 * which codes exist, and a separate map holds the factory registered for each, so a window must be
 * registered before its launch or nothing opens. A launch looks up the factory, notes code and
 * area in the session, builds the backdrop from that area, runs the dialog and deletes both. Areas
 * travel in twips and become pixels only when the backdrop is placed.
 */
#include "core/Lanzador.h"

#include "core/Servicios.h"
#include "core/ZUVwSysME.h"
#include "data/Sesion.h"
#include "ui/Aspecto.h"
#include "ui/Colores.h"
#include "ui/Iconos.h"
#include "ui/Mensajes.h"
#include "ui/Plataforma.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QDialog>
#include <QMap>
#include <QPointer>
#include <QWidget>

namespace core
{

namespace
{

const QChar kSeparador(0x00B6); // ¶

// Built on the first call, so a registration finds the map ready however early it comes. It starts
// with the error window in it, which registrarVentana() therefore refuses to register again.
QMap<int, FabricaVentana> &fabricasVentana()
{
    static QMap<int, FabricaVentana> fabricas = [] {
        QMap<int, FabricaVentana> f;
        f.insert(VentanaError, [](QWidget *padre) -> QDialog * { return new ZUVwSysME(padre); });
        return f;
    }();
    return fabricas;
}

// The backdrop `APLwSysLB`: a borderless dark window without controls,
// translucent at alpha 100, living for one launch.
QWidget *crearFondo(const QRect &areaTwips)
{
    // Null when no window of the program is active; the backdrop then has no owner, and
    // FondoTemporal alone deletes it.
    QWidget *dueno = QApplication::activeWindow();
    auto *fondo =
        new QWidget(dueno, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    fondo->setObjectName("APLwSysLB");
    fondo->setAttribute(Qt::WA_ShowWithoutActivating);
    ui::fondo(fondo, ui::paleta::kNegroHumo);
    proVentanaTransparencia(fondo, true, false, 100);
    fondo->setGeometry(ui::Twips::aPixeles(areaTwips));
    fondo->show();
    return fondo;
}

// Deletes the backdrop on every way out, also when the window fails while
// opening (unless its owner already took it along).
struct FondoTemporal {
    // Turns null if the owner deletes the backdrop first, and deleting null does nothing.
    QPointer<QWidget> fondo;
    ~FondoTemporal() { delete fondo.data(); }
};

} // namespace

namespace
{

struct EntradaTabla {
    int codigo;
    const char *ventana;
};

// A code missing here can be neither registered nor launched, even with a factory at hand. The
// names are read as UTF-8, which "ZUVwContraseña" needs.
constexpr EntradaTabla kTablaVentanas[] = {
    {VentanaAyudas, "ZUVwAyudas"},
    {VentanaAcerca, "ZUVwAcerca"},
    {VentanaContrasena, "ZUVwContraseña"},
    {VentanaEntidades, "ZUVwEntidades"},
    {VentanaError, "ZUVwSysME"},
    {VentanaOpciones, "APLwOpciones"},
    {VentanaUsuarios, "APLwUsuarios"},
    {VentanaDocumentosAdmin, "APLwDocumentosAdmin"},
    {VentanaDocumentosGuardar, "APLwDocumentosGuardar"},
    {VentanaDocumentosImprimirTodos, "APLwDocumentosImprimirTodos"},
    {VentanaDocumentosPendientes, "APLwDocumentosPendientes"},
    {VentanaPrescripciones, "APLwPrescripciones"},
    {VentanaFormulario, "APLwFormulario"},
    {VentanaRefCIE10, "ZUVwRefCIE10"},
};

} // namespace

bool codigoVentanaValido(int codigo)
{
    // An empty name is the sign of an unknown code, so no row of the table may have one.
    return !nombreVentana(codigo).isEmpty();
}

QList<int> codigosVentana()
{
    QList<int> codigos;
    for (const EntradaTabla &e : kTablaVentanas)
        codigos << e.codigo;
    return codigos;
}

QString nombreVentana(int codigo)
{
    for (const EntradaTabla &e : kTablaVentanas)
        if (e.codigo == codigo)
            return QString::fromUtf8(e.ventana);
    return QString();
}

bool registrarVentana(CodigoVentana codigo, FabricaVentana fabrica)
{
    // The first factory registered for a code stays; replacing one for a while is the work of
    // SustitucionVentana.
    if (!codigoVentanaValido(codigo) || !fabrica || fabricasVentana().contains(codigo))
        return false;
    fabricasVentana().insert(codigo, std::move(fabrica));
    return true;
}

void instalarVentana(CodigoVentana codigo, FabricaVentana fabrica)
{
    anotarRegistro(registrarVentana(codigo, std::move(fabrica)), descripcionVentana(codigo));
}

QString descripcionVentana(int codigo)
{
    return QString("ventana %1 (%2)").arg(codigo).arg(nombreVentana(codigo));
}

bool ventanaRegistrada(int codigo)
{
    return fabricasVentana().contains(codigo);
}

SustitucionVentana::SustitucionVentana(CodigoVentana codigo, FabricaVentana fabrica)
    : m_codigo(codigo), m_original(fabricasVentana().value(codigo))
{
    // The factory in place was saved above, empty if there was none. An empty `fabrica` leaves the
    // code without a window for as long as this object lives.
    fabricasVentana().remove(codigo);
    if (fabrica)
        fabricasVentana().insert(codigo, std::move(fabrica));
}

SustitucionVentana::~SustitucionVentana()
{
    // Puts back what was saved, or leaves the code unregistered if nothing was. Substitutions of
    // the same code must end in the reverse of their order, or an inner factory comes back for
    // good.
    fabricasVentana().remove(m_codigo);
    if (m_original)
        fabricasVentana().insert(m_codigo, std::move(m_original));
}

QDialog *crearVentana(int codigo, QWidget *padre)
{
    const auto it = fabricasVentana().constFind(codigo);
    return it == fabricasVentana().constEnd() ? nullptr : (*it)(padre);
}

QString areaTexto(int izquierda, int arriba, int ancho, int alto)
{
    // 100, 200, 3000 and 4000 give "100¶200¶3000¶4000", the form leerArea() takes apart.
    return QStringList{QString::number(izquierda), QString::number(arriba), QString::number(ancho),
                       QString::number(alto)}
        .join(kSeparador);
}

bool leerArea(const QString &texto, QRect *twips)
{
    const QStringList partes = texto.split(kSeparador);
    // `twips` is written only once all four numbers have been read; "100¶200¶3000" has three
    // pieces and leaves it as it was.
    if (partes.size() != 4)
        return false;
    int n[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        n[i] = partes.at(i).toInt(&ok);
        if (!ok)
            return false;
    }
    *twips = QRect(n[0], n[1], n[2], n[3]);
    return true;
}

QRect areaVentana(const QWidget *ventana)
{
    return ventana ? ui::Twips::dePixeles(ventana->frameGeometry()) : QRect();
}

void proVentanaModalMostrar(CodigoVentana codigo, int izquierda, int arriba, int ancho, int alto)
{
    const auto it = fabricasVentana().constFind(codigo);
    // A copy, so the factory stays valid even if the map changes while the window is open.
    const FabricaVentana fabrica = it == fabricasVentana().constEnd() ? FabricaVentana() : *it;
    mostrarSobreFondo(codigo, QRect(izquierda, arriba, ancho, alto), fabrica);
}

void mostrarSobreFondo(CodigoVentana codigo, const QRect &areaTwips, const FabricaVentana &fabrica)
{
    ventanaAPP().proAPP_proMenuListaCERRAR();
    data::Sesion &s = data::sesion();
    // Noted before any check, so a launch that opens nothing still leaves its code and area in the
    // session.
    s.ZUVGLvVentanaModalCodigo = codigo;
    s.ZUVGLvVentanaModalArea =
        areaTexto(areaTwips.x(), areaTwips.y(), areaTwips.width(), areaTwips.height());
    // A code without a window opens nothing; no backdrop flashes for it.
    if (!codigoVentanaValido(codigo) || !fabrica)
        return;

    // The backdrop takes its rectangle from the launch variables, as the
    // launched windows may read them too.
    QRect area;
    if (!leerArea(s.ZUVGLvVentanaModalArea, &area))
        return;
    // Declared before the dialog, so it outlives it: the backdrop goes last on every return below.
    const FondoTemporal fondo{crearFondo(area)};
    QPointer<QDialog> ventana = fabrica(fondo.fondo.data());
    if (!ventana)
        return;
    ui::plataforma().ejecutar(*ventana);
    // Deleted at once, not later: terminarSesionCuentaAusente() waits for the window's destroyed
    // signal to end the session. If the window was already deleted during its loop, the pointer is
    // null and nothing happens.
    delete ventana.data();
}

void proVentanaTransparencia(QWidget *ventana, bool activar, bool modoColorClave, int alfa,
                             const QColor &colorClave)
{
    Q_UNUSED(colorClave)
    if (!ventana)
        return;
    // Alpha is held within 0 to 255 and scaled: 100 gives about 0.39, 300 gives 1.0. In colour key
    // mode the opacity stays as it was.
    if (!activar)
        ventana->setWindowOpacity(1.0);
    else if (!modoColorClave)
        ventana->setWindowOpacity(qBound(0, alfa, 255) / 255.0);
}

void proVentanaIcono(QWidget *ventana, const QString &recurso, bool tambienPropietario)
{
    if (!ventana || recurso != QLatin1String("IconoAPL"))
        return;
    const QIcon icono = ui::Iconos::iconoPrograma();
    if (tambienPropietario) {
        // Climbs from owner to owner up to the window that has no parent; windows in between keep
        // their icon.
        QWidget *arriba = ventana->window();
        while (arriba->parentWidget())
            arriba = arriba->parentWidget()->window();
        arriba->setWindowIcon(icono);
    }
    ventana->setWindowIcon(icono);
}

} // namespace core

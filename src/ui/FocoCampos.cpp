#include "ui/FocoCampos.h"

#include "ui/Mensajes.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace ui
{

namespace
{

// Takes the mouse press under way on `destino` or a control inside it (a
// click on a control that takes no focus gives it to the first container
// that does), and the release that ends that click, then goes. With no press
// by the end of this turn of the event loop there was none: it goes then.
class PresionDetenida : public QObject
{
public:
    // `campo`, whose focus change this is, is passed over: its own events
    // are being filtered now, and no click of this one lands in it.
    PresionDetenida(QWidget *destino, const QWidget *campo) : QObject(destino)
    {
        m_vigilados << destino;
        for (QWidget *w : destino->findChildren<QWidget *>())
            if (w != campo && !campo->isAncestorOf(w))
                m_vigilados << w;
        for (const QPointer<QWidget> &w : std::as_const(m_vigilados))
            w->installEventFilter(this);
        QTimer::singleShot(0, this, [this] {
            if (!m_presionDetenida)
                terminar();
        });
    }

protected:
    bool eventFilter(QObject *, QEvent *evento) override
    {
        switch (evento->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // A press after the one held back begins a click of its own.
            if (m_presionDetenida) {
                terminar();
                return false;
            }
            m_presionDetenida = true;
            return true;
        case QEvent::MouseButtonRelease:
            if (!m_presionDetenida)
                return false;
            terminar();
            return true;
        default:
            return false;
        }
    }

private:
    void terminar()
    {
        for (const QPointer<QWidget> &w : std::as_const(m_vigilados))
            if (w)
                w->removeEventFilter(this);
        m_vigilados.clear();
        deleteLater();
    }

    QList<QPointer<QWidget>> m_vigilados;
    bool m_presionDetenida = false;
};

// A refusal under way in the window it is a child of: a check on leaving
// running, or a refused field waiting to be given the focus back. It ends
// with `terminar()` (or with the window).
class MarcaRechazo : public QObject
{
public:
    explicit MarcaRechazo(QWidget *ventana) : QObject(ventana) {}

    bool activa() const { return m_activa; }
    void terminar()
    {
        m_activa = false;
        deleteLater();
    }

private:
    bool m_activa = true;
};

// The refusal under way while it lives: a check on leaving being run.
class Juicio
{
public:
    explicit Juicio(const QWidget *campo) : m_marca(new MarcaRechazo(campo->window())) {}
    ~Juicio()
    {
        if (m_marca)
            static_cast<MarcaRechazo *>(m_marca.data())->terminar();
    }
    Juicio(const Juicio &) = delete;
    Juicio &operator=(const Juicio &) = delete;

private:
    QPointer<QObject> m_marca;
};

// After the focus change under way: `devolver` gives the refused field the
// focus back (a field gone by then is left alone); the refusal is under way
// until it has.
void devolverLuego(QWidget *campo, std::function<void(QWidget *)> devolver)
{
    detenerClic(campo);
    auto *marca = new MarcaRechazo(campo->window());
    QTimer::singleShot(0, marca,
                       [marca, campo = QPointer<QWidget>(campo), devolver = std::move(devolver)] {
                           if (campo)
                               devolver(campo);
                           marca->terminar();
                       });
}

// How often a word due after a click looks whether the button is up yet.
constexpr int kEsperaSuelta = 10; // ms

} // namespace

int indiceEn(QLineEdit *const *arreglo, int cantidad, const QObject *objeto)
{
    for (int i = 1; i < cantidad; ++i)
        if (arreglo[i] && arreglo[i] == objeto)
            return i;
    return 0;
}

void repartirFoco(const QObject *objeto, const QEvent *evento, const CamposConFoco &campos)
{
    if (evento->type() != QEvent::FocusIn && evento->type() != QEvent::FocusOut)
        return;
    const auto razon = static_cast<const QFocusEvent *>(evento)->reason();
    if (razon == Qt::ActiveWindowFocusReason || razon == Qt::PopupFocusReason)
        return;
    const bool entra = evento->type() == QEvent::FocusIn;
    if (const int t = indiceEn(campos.textos, campos.cantidadTextos, objeto); t > 0) {
        if (campos.alTexto)
            campos.alTexto(t, entra);
    } else if (const int l = indiceEn(campos.listas, campos.cantidadListas, objeto); l > 0) {
        if (campos.alLista)
            campos.alLista(l, entra);
    } else if (objeto && objeto == campos.resultados && campos.alResultados) {
        campos.alResultados(entra);
    }
}

bool rechazoEnCurso(const QWidget *campo)
{
    if (!campo)
        return false;
    for (const QObject *hijo : campo->window()->children())
        if (const auto *m = dynamic_cast<const MarcaRechazo *>(hijo); m && m->activa())
            return true;
    return false;
}

bool puedeJuzgar(const QWidget *campo, const QEvent *evento)
{
    if (!campo)
        return false;
    if (evento && evento->type() == QEvent::FocusOut) {
        const auto razon = static_cast<const QFocusEvent *>(evento)->reason();
        if (razon == Qt::ActiveWindowFocusReason || razon == Qt::PopupFocusReason)
            return false;
    }
    return !rechazoEnCurso(campo);
}

Salida juzgarAlSalir(const QWidget *campo, const QEvent *evento,
                     const std::function<bool()> &acepta)
{
    if (!puedeJuzgar(campo, evento))
        return Salida::SinJuicio;
    const Juicio enCurso(campo);
    return acepta() ? Salida::Aceptada : Salida::Rechazada;
}

void volverAlCampo(QWidget *campo)
{
    if (!campo)
        return;
    devolverLuego(campo, [](QWidget *c) {
        c->window()->activateWindow();
        c->setFocus();
    });
}

void volverConMotivo(QLineEdit *campo, const QString &motivo, IconoMensaje icono)
{
    if (!campo)
        return;
    devolverLuego(campo, [motivo, icono](QWidget *c) {
        avisarYVolver(static_cast<QLineEdit *>(c), motivo, icono);
    });
}

void avisarYVolver(QLineEdit *campo, const QString &motivo, IconoMensaje icono)
{
    if (!campo)
        return;
    // In one go: the field takes the focus with its text selected, the
    // reason is shown once the focus is there, and the window, active again
    // after the message, gives it back to the field, so the next Tab asks
    // again. Whatever focus this moves is no user leaving a field.
    const Juicio enCurso(campo);
    const QPointer<QLineEdit> sigue(campo);
    campo->setFocus(Qt::OtherFocusReason);
    campo->selectAll();
    if (motivo.isEmpty())
        return;
    Mensajes::informar(campo->window(), motivo, icono);
    if (!sigue)
        return;
    campo->window()->activateWindow();
    campo->setFocus(Qt::OtherFocusReason);
    campo->selectAll();
}

void detenerClic(QWidget *campo)
{
    // The press comes next, to whatever control of the field's window lies
    // under the mouse. Where the focus is now tells nothing: a message the
    // check showed took it to its own box, and the window system hands it
    // back only later.
    if (!campo)
        return;
    new PresionDetenida(campo->window(), campo);
}

void volverALaVentana(QWidget *ventana)
{
    if (!ventana)
        return;
    QTimer::singleShot(0, ventana, [ventana] { ventana->window()->activateWindow(); });
}

void decirTrasLaAccion(QObject *contexto, const std::function<void()> &decir)
{
    if (!contexto)
        return;
    // Looked for, not filtered: a filter of the application installed while
    // its filters see the focus change (a window filters the whole
    // application) would see that change again, without end.
    auto *espera = new QTimer(contexto);
    QObject::connect(espera, &QTimer::timeout, contexto, [espera, decir] {
        if (QGuiApplication::mouseButtons() != Qt::NoButton) {
            espera->setInterval(kEsperaSuelta);
            return;
        }
        espera->stop();
        espera->deleteLater();
        decir();
    });
    espera->start(0);
}

} // namespace ui

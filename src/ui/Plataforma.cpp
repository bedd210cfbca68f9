/*
 * Carries out on the real desktop what the program asks of a Plataforma: message boxes, dialogs,
 * screen areas, the clock, other programs and the exit. Callers go through plataforma(), which
 * picks the installed object or, when there is none, the desktop's. Both kinds of message box are
 * built by cajaMensaje(); mostrarMensaje() then waits for the answer, while avisar() returns at
 * once and remembers the box it opened.
 */
#include "ui/Plataforma.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

namespace ui
{

namespace
{

QMessageBox::Icon iconoQt(IconoMensaje icono)
{
    switch (icono) {
    case IconoMensaje::Informacion:
        return QMessageBox::Information;
    case IconoMensaje::Pregunta:
        return QMessageBox::Question;
    case IconoMensaje::Exclamacion:
        return QMessageBox::Warning;
    case IconoMensaje::Critico:
        return QMessageBox::Critical;
    case IconoMensaje::Ninguno:
        break;
    }
    // Ninguno ends here, as would a value outside the enum.
    return QMessageBox::NoIcon;
}

// A message box with the program's Spanish buttons; each button carries its
// answer so that the choice reads back without comparing texts.
QMessageBox *cajaMensaje(QWidget *padre, const Mensaje &m)
{
    auto *caja = new QMessageBox(iconoQt(m.icono), m.titulo, m.texto, QMessageBox::NoButton, padre);
    caja->setObjectName("Mensaje");
    // Texts carry names and values from files and the store: a "<b>" in one
    // is shown as typed, never read as markup.
    caja->setTextFormat(Qt::PlainText);
    if (!m.detalle.isEmpty())
        caja->setDetailedText(m.detalle);
    // Adds one button and makes it the default when its answer is the one the message proposes. If
    // no button matches, for instance Aceptar proposed with SiNo, the choice of default is left to
    // Qt.
    const auto agregar = [caja, &m](const char *texto, Respuesta r, QMessageBox::ButtonRole rol) {
        QPushButton *b = caja->addButton(QString::fromUtf8(texto), rol);
        b->setProperty("respuesta", int(r));
        if (r == m.predeterminada)
            caja->setDefaultButton(b);
        return b;
    };
    // The escape button is the one Qt takes as pressed on Esc or when the window is closed, so
    // each set names its most cautious answer: closing a SiNo box reads as No, a SiNoCancelar box
    // as Cancelar.
    switch (m.botones) {
    case BotonesMensaje::Aceptar:
        caja->setEscapeButton(agregar("Aceptar", Respuesta::Aceptar, QMessageBox::AcceptRole));
        break;
    case BotonesMensaje::AceptarCancelar:
        agregar("Aceptar", Respuesta::Aceptar, QMessageBox::AcceptRole);
        caja->setEscapeButton(agregar("Cancelar", Respuesta::Cancelar, QMessageBox::RejectRole));
        break;
    case BotonesMensaje::SiNo:
        agregar("Sí", Respuesta::Si, QMessageBox::YesRole);
        caja->setEscapeButton(agregar("No", Respuesta::No, QMessageBox::NoRole));
        break;
    case BotonesMensaje::SiNoCancelar:
        agregar("Sí", Respuesta::Si, QMessageBox::YesRole);
        agregar("No", Respuesta::No, QMessageBox::NoRole);
        caja->setEscapeButton(agregar("Cancelar", Respuesta::Cancelar, QMessageBox::RejectRole));
        break;
    }
    return caja;
}

// Falls back to the primary screen when there is no window or it has no screen; the result is null
// only if there is no primary screen either.
QScreen *pantallaDe(const QWidget *ventana)
{
    QScreen *s = ventana ? ventana->screen() : nullptr;
    return s ? s : QGuiApplication::primaryScreen();
}

class PlataformaEscritorio : public Plataforma
{
public:
    Respuesta mostrarMensaje(QWidget *padre, const Mensaje &m) override
    {
        QMessageBox *caja = cajaMensaje(padre, m);
        // Runs a nested event loop, so timers and other events are still handled while the caller
        // waits.
        caja->exec();
        const QAbstractButton *elegido = caja->clickedButton();
        // With no button recorded the answer is No for a SiNo box and Cancelar for the others,
        // even one that offers just Aceptar.
        const Respuesta r =
            elegido ? Respuesta(elegido->property("respuesta").toInt())
                    : (m.botones == BotonesMensaje::SiNo ? Respuesta::No : Respuesta::Cancelar);
        // The buttons belong to the box, so it goes only after the answer has been read from one.
        delete caja;
        return r;
    }

    void avisar(QWidget *padre, const Mensaje &m) override
    {
        // The same text already on screen is not shown twice.
        if (m_aviso && m_aviso->isVisible() && m_aviso->text() == m.texto)
            return;
        m_aviso = cajaMensaje(padre, m);
        // Nobody waits for this box, so it deletes itself when closed.
        m_aviso->setAttribute(Qt::WA_DeleteOnClose);
        m_aviso->open();
    }

    int ejecutar(QDialog &dialogo) override { return dialogo.exec(); }

    QRect areaPantalla(const QWidget *ventana) override
    {
        QScreen *s = pantallaDe(ventana);
        // The fixed size gives layouts something to work with when Qt reports no screen.
        return s ? s->geometry() : QRect(0, 0, 1366, 768);
    }

    QRect areaTrabajo(const QWidget *ventana) override
    {
        QScreen *s = pantallaDe(ventana);
        return s ? s->availableGeometry() : QRect(0, 0, 1366, 768);
    }

    QString elegirArchivo(QWidget *padre, const QString &titulo, const QString &carpeta,
                          const QString &filtros) override
    {
        return QFileDialog::getOpenFileName(padre, titulo, carpeta, filtros);
    }

    QStringList elegirArchivos(QWidget *padre, const QString &titulo, const QString &carpeta,
                               const QString &filtros) override
    {
        return QFileDialog::getOpenFileNames(padre, titulo, carpeta, filtros);
    }

    QString elegirCarpeta(QWidget *padre, const QString &titulo) override
    {
        return QFileDialog::getExistingDirectory(padre, titulo, QString(),
                                                 QFileDialog::ShowDirsOnly);
    }

    QString elegirArchivoGuardar(QWidget *padre, const QString &titulo, const QString &propuesta,
                                 const QString &filtros, QString *filtroElegido) override
    {
        // Qt accepts a null filtroElegido; otherwise a filter already in it is the one
        // preselected.
        return QFileDialog::getSaveFileName(padre, titulo, propuesta, filtros, filtroElegido);
    }

    bool pedirTexto(QWidget *padre, const QString &titulo, const QString &texto,
                    QString &valor) override
    {
        // A dialog object is used because its button texts can be set.
        QInputDialog d(padre);
        d.setWindowTitle(titulo);
        d.setLabelText(texto);
        d.setTextValue(valor);
        d.setOkButtonText("Aceptar");
        d.setCancelButtonText("Cancelar");
        if (d.exec() != QDialog::Accepted)
            return false;
        // Written only on acceptance, so cancelling leaves the caller's text as it was. An empty
        // text that was accepted still returns true.
        valor = d.textValue();
        return true;
    }

    QDateTime ahora() override { return QDateTime::currentDateTime(); }

    bool abrirDireccion(const QUrl &direccion) override
    {
        return QDesktopServices::openUrl(direccion);
    }

    bool iniciarPrograma(const QString &programa, const QStringList &argumentos,
                         const QString &carpeta) override
    {
        // The program runs on after this one ends; true means that it started, not that it
        // finished its work.
        return QProcess::startDetached(programa, argumentos, carpeta);
    }

    // Only asks the main event loop to stop: the call returns and the code after it still runs.
    void terminar(int codigo) override { QCoreApplication::exit(codigo); }

private:
    // Becomes null by itself when the box is deleted, so the next avisar() never reads a box that
    // is gone. It holds the latest notice only.
    QPointer<QMessageBox> m_aviso;
};

// Returns the pointer by reference, so the same function serves for reading and for replacing it.
// Null stands for the desktop's platform.
Plataforma *&instalada()
{
    static Plataforma *p = nullptr;
    return p;
}

} // namespace

Plataforma &plataforma()
{
    // Created on the first call, even if another platform is installed, and kept until the process
    // ends.
    static PlataformaEscritorio escritorio;
    Plataforma *p = instalada();
    return p ? *p : escritorio;
}

// Undo nested installations in reverse order: installing A returns null and then B returns A, so
// passing A and then null restores the start. An installed object must outlive its installation,
// since only its pointer is kept.
Plataforma *establecerPlataforma(Plataforma *p)
{
    Plataforma *anterior = instalada();
    instalada() = p;
    return anterior;
}

} // namespace ui

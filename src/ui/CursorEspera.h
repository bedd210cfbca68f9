#pragma once

#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

namespace ui
{

// The hourglass while a handler reads or writes the store or a file: shown
// from construction until destruction, or until terminar() when the wait ends
// before the scope does (say, ahead of a message box). Without a GUI
// application (a console run) it shows nothing.
//
// Given a window, the hourglass is that window's own pointer, so that a
// message box or window the work opens keeps the normal one; otherwise it is
// the whole program's.
class CursorEspera
{
public:
    CursorEspera() : m_activo(qGuiApp != nullptr)
    {
        if (m_activo)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    explicit CursorEspera(QWidget *ventana)
        : m_ventana(ventana), m_deVentana(true), m_activo(ventana != nullptr)
    {
        if (m_activo)
            ventana->setCursor(Qt::WaitCursor);
    }
    ~CursorEspera() { terminar(); }
    CursorEspera(const CursorEspera &) = delete;
    CursorEspera &operator=(const CursorEspera &) = delete;

    void terminar()
    {
        if (!m_activo)
            return;
        m_activo = false;
        if (!m_deVentana)
            QGuiApplication::restoreOverrideCursor();
        else if (m_ventana)
            m_ventana->unsetCursor();
    }

private:
    QPointer<QWidget> m_ventana; // a window that is deleted meanwhile takes its pointer along
    bool m_deVentana = false;
    bool m_activo;
};

} // namespace ui

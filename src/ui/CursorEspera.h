#pragma once

#include <QGuiApplication>

namespace ui
{

// The hourglass while a handler reads or writes the store or a file: shown
// from construction until destruction, or until terminar() when the wait ends
// before the scope does (say, ahead of a message box). Without a GUI
// application (a console run) it shows nothing.
class CursorEspera
{
public:
    CursorEspera() : m_activo(qGuiApp != nullptr)
    {
        if (m_activo)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~CursorEspera() { terminar(); }
    CursorEspera(const CursorEspera &) = delete;
    CursorEspera &operator=(const CursorEspera &) = delete;

    void terminar()
    {
        if (m_activo)
            QGuiApplication::restoreOverrideCursor();
        m_activo = false;
    }

private:
    bool m_activo;
};

} // namespace ui

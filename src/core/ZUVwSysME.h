#pragma once

#include "core/VentanaSecundaria.h"

class QFrame;
class QLabel;
class QPlainTextEdit;

namespace core
{

// What a window shows of a report's text (a statement, a file's path, the
// store's words, which may quote a setting or a value whole): the text as
// it is, only the start of one far longer than any of them, on one line.
QString textoReporteMostrado(const QString &texto);

// The error window: an apology, the error's description and, expanded, the
// technical rows (origin, window, procedure, detail). The error number and
// the account name go to the log only.
class ZUVwSysME : public VentanaSecundaria
{
    Q_OBJECT

public:
    static constexpr int anchoTwips = 9000;
    static constexpr int altoPlegado = 6225;
    static constexpr int altoExpandido = 8465;

    // Load: title, refresh code 6 (a pending 10 or 40 stays), pictures.
    explicit ZUVwSysME(QWidget *parent = nullptr);

    void llenar(const QString &descripcion, const QString &origen, const QString &ventana,
                const QString &proceso, const QString &detalle);

    bool expandido() const { return m_expandido; }
    // The description the window shows.
    QString descripcion() const;
    // `BotonMostrar`: collapsed <-> expanded.
    void alternar();

    // Shows a report as the reporter does: modal with no dimming when
    // `formulario` is none; over the launcher's backdrop (code 6) when it is a
    // top-level window that is no dialog (the sign-in, main and editor
    // windows); a dialog is dimmed to alpha 100 meanwhile. A report made while an error window is
    // open is not shown.
    static void mostrarReporte(const QString &descripcion, const QString &origen,
                               const QString &ventana, const QString &proceso,
                               const QString &detalle, QWidget *formulario);
    // The error window on screen now, if any.
    static ZUVwSysME *abierta();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QLabel *etiqueta(const char *nombre, const QString &texto, int izquierda, int arriba,
                     const QFont &fuente, const QColor &color);
    void colorBordeTexto(const QColor &color);

    bool m_expandido = false;
    QPlainTextEdit *m_texto1;
    QFrame *m_bordeTexto;
    QLabel *m_origen;
    QLabel *m_ventana;
    QLabel *m_proceso;
    QPlainTextEdit *m_detalle;
    ui::BotonPlano *m_mostrar;
};

} // namespace core

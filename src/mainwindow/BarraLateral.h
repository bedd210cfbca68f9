#pragma once

#include "ui/Colores.h"

#include <QDate>
#include <QFrame>
#include <QStringList>
#include <QVector>

class QLabel;
class QPushButton;
class QTableWidget;

namespace ui
{
class Rejilla;
}

namespace mainwindow
{

class Desplegables;
class ListaDocumentos;
class MenuPlantillas;

// What the side bar shows for a document list (newest first).
struct ResumenBarra {
    QString linea1;                 // newest document's date in words, or "Aún no"
    QString linea2;                 // oldest document's date in words, or "Aún no"
    QString linea3;                 // "n documentos" or "Sin documentos"
    QString estado;                 // "DOCUMENTOS" or "SIN DOCUMENTOS"
    QVector<QStringList> recientes; // at most five rows of the list
};

// The patient module's side bar `ModuloPACBarraL`: when the current patient
// was last and first seen, how many documents are stored, how many unsaved
// ones of this account wait on this computer, and the five most recent.
class BarraLateral : public QFrame
{
    Q_OBJECT
public:
    static constexpr int kRecientes = 5;
    static ResumenBarra resumen(const QVector<QStringList> &lista, const QDate &sesionFecha);

    BarraLateral(Desplegables *desplegables, MenuPlantillas *plantillas, QWidget *parent = nullptr);
    // The documents grid whose row follows a recent document chosen here.
    void establecerLista(ListaDocumentos *lista) { m_lista = lista; }

    void proModuloPAC_proBarraLIMPIAR();
    void proModuloPAC_proBarraCARGAR(const QString &noHistoria);
    void proModuloPAC_proBarraPENDIENTES(const QString &noHistoria);

    // While a new patient is entered: lines 1 to 4 hidden, the add button
    // disabled and the grid hidden, each after its state was remembered, and
    // the status caption remembered. The lock is a state of its own: a reload
    // under it (the activation's refresh) refreshes what restaurar() gives
    // back and leaves the bar locked.
    void bloquear();
    bool bloqueada() const { return m_bloqueada; }
    // Under a lock: gives back what bloquear() remembered and shows the lines.
    // Without one: nothing.
    void restaurar();

    QLabel *linea(int i) const { return m_lineas.value(i - 1); }
    QFrame *marcoGrid() const { return m_gridMarco; }
    ui::Rejilla *grid() const { return m_grid; }
    QLabel *estado() const { return m_estado; }
    QPushButton *botonAgregar() const { return m_agregar; }
    // True while line 4 is a link (there are pending documents).
    bool pendientesEnlace() const { return m_enlace; }

    // Handlers, public so that the main window's keys can reach them.
    void proAgregarClick();
    void proPendientesClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;

private:
    void colorLinea4(ui::ColorVB color);
    // Takes what a reload just set as what the lock gives back, and hides it again.
    void recordarYOcultar();
    void quitarEnlace();
    void recienteElegido();

    Desplegables *m_desplegables;
    MenuPlantillas *m_plantillas;
    ListaDocumentos *m_lista = nullptr;
    QVector<QLabel *> m_titulos;
    QVector<QLabel *> m_lineas;
    QFrame *m_gridMarco;
    ui::Rejilla *m_grid;
    QLabel *m_estado;
    QPushButton *m_agregar;
    bool m_enlace = false;
    bool m_llenando = false;
    bool m_bloqueada = false;
    // What bloquear() found, for restaurar().
    struct Recuerdo {
        bool agregarHabilitado = false;
        bool gridVisible = false;
        QString estado;
    } m_recuerdo;
};

} // namespace mainwindow

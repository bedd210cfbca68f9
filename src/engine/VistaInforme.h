#pragma once

#include "engine/GeometriaPagina.h"

#include <QPageSize>
#include <QWidget>

class QLabel;
class QScrollArea;

namespace engine
{

// The pages of a paginated report, stacked one under the other, each drawn
// on its sheet as the printer draws it.
class HojasInforme : public QWidget
{
    Q_OBJECT
public:
    explicit HojasInforme(QWidget *parent = nullptr);
    void fijarPaginas(PaginasEnPapel hojas);
    const Paginacion &paginacion() const { return m_hojas.paginacion; }
    void fijarZoom(double zoom);
    double zoom() const { return m_zoom; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QRect rectPagina(int i) const;
    double escala() const;

    PaginasEnPapel m_hojas;
    double m_zoom = 1.0;
};

// Preview of a report with its commands: print (with the printer dialog),
// export to PDF and zoom. The report must outlive the widget. Its pages lie on
// `papel`, when given; otherwise on the current printer's (papelActual()),
// the paper a print on that printer gets.
class VistaInforme : public QWidget
{
    Q_OBJECT
public:
    explicit VistaInforme(const Informe *informe, QWidget *parent = nullptr,
                          const QPageSize &papel = QPageSize());
    int paginas() const;
    const Paginacion &paginacion() const;
    // Lays the report out again after its controls changed.
    void actualizar();

public Q_SLOTS:
    void imprimir();
    void exportarPdf();

private:
    const Informe *m_informe;
    QPageSize m_papel;
    HojasInforme *m_hojas;
    QScrollArea *m_desplazable;
    QLabel *m_estado;
};

} // namespace engine

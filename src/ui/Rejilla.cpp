#include "ui/Rejilla.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>

namespace ui
{

namespace
{

constexpr int RolFormato = Qt::UserRole + 1;
constexpr int RolIcono = Qt::UserRole + 2;

// A cell without a picture may hold no icon value at all.
int iconoDe(const QVariant &valor)
{
    return valor.isValid() ? valor.toInt() : -1;
}

// A cell's DT_RIGHT or DT_CENTER flag places its text; without either, its
// column's alignment does.
Qt::Alignment horizontalDe(int formato, const QVariant &alineacion)
{
    if (formato & Rejilla::DT_RIGHT)
        return Qt::AlignRight;
    if (formato & Rejilla::DT_CENTER)
        return Qt::AlignHCenter;
    return alineacion.isValid() ? Qt::Alignment(alineacion.toInt()) & Qt::AlignHorizontal_Mask
                                : Qt::AlignLeft;
}

// Draws a cell as the format flags say: one vertically centred line cut with
// an ellipsis, or wrapped lines from the top with the last one cut.
class DelegadoCelda : public QStyledItemDelegate
{
public:
    DelegadoCelda(Rejilla *rejilla) : QStyledItemDelegate(rejilla), m_rejilla(rejilla) {}

    void paint(QPainter *p, const QStyleOptionViewItem &opcion,
               const QModelIndex &indice) const override
    {
        QStyleOptionViewItem o = opcion;
        initStyleOption(&o, indice);
        const QString texto = o.text;
        o.text.clear();
        o.icon = QIcon();
        o.features &= ~QStyleOptionViewItem::HasDecoration;
        const QWidget *w = o.widget;
        QStyle *estilo = w ? w->style() : QApplication::style();
        estilo->drawControl(QStyle::CE_ItemViewItem, &o, p, w);

        QRect zona = o.rect.adjusted(3, 0, -3, 0);
        const int icono = iconoDe(indice.data(RolIcono));
        QPixmap img = icono >= 0 ? m_rejilla->imagenes().imagen(icono + 1) : QPixmap();
        if (img.isNull()) {
            // A cell's own picture (a file's icon), drawn as high as the row allows.
            const QIcon propio = indice.data(Qt::DecorationRole).value<QIcon>();
            const int lado = qMin(zona.height() - 2, 32);
            if (!propio.isNull() && lado > 0)
                img = propio.pixmap(QSize(lado, lado), w ? w->devicePixelRatioF() : 1.0);
        }
        if (!img.isNull()) {
            const QSize t = img.deviceIndependentSize().toSize();
            p->drawPixmap(QPoint(zona.x(), zona.y() + (zona.height() - t.height()) / 2), img);
            zona.setLeft(zona.left() + t.width() + 4);
        }
        if (texto.isEmpty())
            return;
        const int formato = indice.data(RolFormato).toInt();
        const Qt::Alignment horizontal = horizontalDe(formato, indice.data(Qt::TextAlignmentRole));
        const QVariant colorDato = indice.data(Qt::ForegroundRole);
        QColor color =
            colorDato.isValid() ? colorDato.value<QColor>() : o.palette.color(QPalette::Text);
        if (o.state & QStyle::State_Selected)
            color = o.palette.color(QPalette::HighlightedText);
        p->save();
        p->setPen(color);
        p->setClipRect(zona);
        const QFontMetrics fm(o.font);
        if (formato == 0 || (formato & Rejilla::DT_SINGLELINE)) {
            const QString linea =
                formato & Rejilla::DT_WORD_ELLIPSIS
                    ? fm.elidedText(QString(texto).replace('\n', ' '), Qt::ElideRight, zona.width())
                    : texto;
            const Qt::Alignment vertical =
                (formato == 0 || (formato & Rejilla::DT_VCENTER)) ? Qt::AlignVCenter : Qt::AlignTop;
            p->drawText(zona, horizontal | vertical | Qt::TextSingleLine, linea);
        } else {
            // Several lines: as many as fit, the last one cut with an ellipsis.
            // The delegate's display text carries the lines apart with
            // Unicode line separators, not the '\n' the cell was given.
            const QStringList lineas =
                QString(texto).replace(QChar::LineSeparator, '\n').split('\n');
            int y = zona.top() + 2;
            for (int i = 0; i < lineas.size() && y + fm.height() <= zona.bottom() + 1; ++i) {
                const bool ultima =
                    i == lineas.size() - 1 || y + 2 * fm.height() > zona.bottom() + 1;
                QString linea = fm.elidedText(lineas.at(i), Qt::ElideRight, zona.width());
                if (ultima && i < lineas.size() - 1 && !linea.endsWith(QChar(0x2026)))
                    linea = fm.elidedText(linea + QChar(0x2026), Qt::ElideRight, zona.width());
                p->drawText(QRect(zona.left(), y, zona.width(), fm.height()),
                            horizontal | Qt::AlignTop | Qt::TextSingleLine, linea);
                y += fm.height();
                if (ultima)
                    break;
            }
        }
        p->restore();
    }

private:
    Rejilla *m_rejilla;
};

} // namespace

Rejilla::Rejilla(QWidget *parent) : QTableWidget(parent)
{
    setItemDelegate(new DelegadoCelda(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows are chosen whole: Tab takes the focus on rather than walking the
    // cells, which would choose the first row on the way.
    setTabKeyNavigation(false);
    setShowGrid(false);
    setWordWrap(false);
    setFrameShape(QFrame::NoFrame);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    connect(this, &QTableWidget::currentCellChanged, this, [this](int fila, int columna, int, int) {
        if (fila >= 0)
            Q_EMIT seleccionCambiada(fila + 1, columna + 1);
    });
    connect(this, &QTableWidget::cellDoubleClicked, this,
            [this](int fila, int columna) { Q_EMIT dobleClic(fila + 1, columna + 1); });
}

void Rejilla::setImagenes(const ListaImagenes &lista)
{
    m_imagenes = lista;
    if (!lista.tamano().isEmpty())
        setAltoFilas(qMax(lista.tamano().height(), verticalHeader()->defaultSectionSize()));
    viewport()->update();
}

int Rejilla::agregarColumna(const QString &clave, const QString &encabezado,
                            Qt::Alignment alineacion, int icono, int ancho, bool visible)
{
    const int c = columnCount();
    setColumnCount(c + 1);
    auto *cabecera = new QTableWidgetItem(encabezado);
    cabecera->setTextAlignment(alineacion);
    if (icono >= 0)
        cabecera->setIcon(m_imagenes.icono(m_imagenes.claves().value(icono)));
    setHorizontalHeaderItem(c, cabecera);
    m_claves << clave;
    m_alineaciones << alineacion;
    if (ancho >= 0)
        setColumnWidth(c, ancho);
    setColumnHidden(c, !visible);
    return c + 1;
}

void Rejilla::quitarColumnas()
{
    limpiar();
    setColumnCount(0);
    m_claves.clear();
    m_alineaciones.clear();
}

int Rejilla::columna(const QString &clave) const
{
    return m_claves.indexOf(clave) + 1;
}

QString Rejilla::claveColumna(int columna) const
{
    return m_claves.value(columna - 1);
}

void Rejilla::setColumnaVisible(int columna, bool visible)
{
    setColumnHidden(columna - 1, !visible);
}

bool Rejilla::columnaVisible(int columna) const
{
    return columna >= 1 && columna <= columnCount() && !isColumnHidden(columna - 1);
}

void Rejilla::setAnchoColumna(int columna, int ancho)
{
    setColumnWidth(columna - 1, ancho);
}

void Rejilla::setColumnaEstirada(int columna)
{
    horizontalHeader()->setSectionResizeMode(columna - 1, QHeaderView::Stretch);
}

void Rejilla::limpiar()
{
    clearContents();
    setRowCount(0);
}

void Rejilla::setFilas(int filas)
{
    setRowCount(qMax(0, filas));
}

void Rejilla::setAltoFilas(int pixeles)
{
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(pixeles);
}

QTableWidgetItem *Rejilla::elemento(int fila, int columna, bool crear)
{
    if (fila < 1 || columna < 1 || columna > columnCount())
        return nullptr;
    if (fila > rowCount()) {
        if (!crear)
            return nullptr;
        setRowCount(fila);
    }
    QTableWidgetItem *it = item(fila - 1, columna - 1);
    if (!it && crear) {
        it = new QTableWidgetItem;
        it->setData(RolIcono, -1);
        it->setTextAlignment(m_alineaciones.value(columna - 1, Qt::AlignLeft | Qt::AlignVCenter));
        setItem(fila - 1, columna - 1, it);
    }
    return it;
}

const QTableWidgetItem *Rejilla::leer(int fila, int columna) const
{
    if (fila < 1 || columna < 1 || fila > rowCount() || columna > columnCount())
        return nullptr;
    return item(fila - 1, columna - 1);
}

void Rejilla::setCelda(int fila, int columna, const QString &texto, int formato, int icono,
                       const QColor &color)
{
    // A new cell is filled before it joins the table: one change for the view
    // instead of one per value, which counts when a list of thousands is filled.
    QTableWidgetItem *it = elemento(fila, columna, false);
    const bool nueva = !it && fila >= 1 && columna >= 1 && columna <= columnCount();
    if (nueva) {
        if (fila > rowCount())
            setRowCount(fila);
        it = new QTableWidgetItem;
        it->setTextAlignment(m_alineaciones.value(columna - 1, Qt::AlignLeft | Qt::AlignVCenter));
    }
    if (!it)
        return;
    it->setText(texto);
    if (!nueva || formato != 0)
        it->setData(RolFormato, formato);
    if (!nueva || icono != -1)
        it->setData(RolIcono, icono);
    if (!nueva || color.isValid())
        it->setData(Qt::ForegroundRole, color.isValid() ? QVariant(color) : QVariant());
    if (nueva)
        setItem(fila - 1, columna - 1, it);
}

void Rejilla::setIconoPropio(int fila, int columna, const QIcon &icono)
{
    if (QTableWidgetItem *it = elemento(fila, columna, false))
        it->setData(Qt::DecorationRole, icono);
}

QIcon Rejilla::iconoPropio(int fila, int columna) const
{
    const QTableWidgetItem *it = leer(fila, columna);
    return it ? it->data(Qt::DecorationRole).value<QIcon>() : QIcon();
}

void Rejilla::setCelda(int fila, const QString &clave, const QString &texto, int formato, int icono,
                       const QColor &color)
{
    setCelda(fila, columna(clave), texto, formato, icono, color);
}

QString Rejilla::celda(int fila, int columna) const
{
    const QTableWidgetItem *it = leer(fila, columna);
    return it ? it->text() : QString();
}

QString Rejilla::celda(int fila, const QString &clave) const
{
    return celda(fila, columna(clave));
}

QColor Rejilla::colorCelda(int fila, int columna) const
{
    const QTableWidgetItem *it = leer(fila, columna);
    return it ? it->data(Qt::ForegroundRole).value<QColor>() : QColor();
}

int Rejilla::iconoCelda(int fila, int columna) const
{
    const QTableWidgetItem *it = leer(fila, columna);
    return it ? iconoDe(it->data(RolIcono)) : -1;
}

int Rejilla::formatoCelda(int fila, int columna) const
{
    const QTableWidgetItem *it = leer(fila, columna);
    return it ? it->data(RolFormato).toInt() : 0;
}

void Rejilla::setRedibujar(bool redibujar)
{
    setUpdatesEnabled(redibujar);
    if (redibujar)
        viewport()->update();
}

void Rejilla::setColoresSeleccion(const QColor &fondo, const QColor &texto)
{
    m_fondoEleccion = fondo;
    m_textoEleccion = texto;
    pintarEleccion();
}

void Rejilla::setEleccionVisible(bool visible)
{
    if (m_eleccionVisible == visible)
        return;
    m_eleccionVisible = visible;
    pintarEleccion();
}

void Rejilla::pintarEleccion()
{
    // The view draws a chosen row's back itself, before any cell: hidden,
    // the choice is drawn in the colours of a row that is not chosen.
    QPalette p = palette();
    const QPalette base = QApplication::palette(this);
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        const QColor fondo =
            m_fondoEleccion.isValid() ? m_fondoEleccion : base.color(g, QPalette::Highlight);
        const QColor texto =
            m_textoEleccion.isValid() ? m_textoEleccion : base.color(g, QPalette::HighlightedText);
        p.setColor(g, QPalette::Highlight, m_eleccionVisible ? fondo : p.color(g, QPalette::Base));
        p.setColor(g, QPalette::HighlightedText,
                   m_eleccionVisible ? texto : p.color(g, QPalette::Text));
    }
    setPalette(p);
}

int Rejilla::filaSeleccionada() const
{
    const QModelIndexList sel = selectionModel()->selectedIndexes();
    return sel.isEmpty() ? 0 : sel.first().row() + 1;
}

void Rejilla::setFilaSeleccionada(int fila)
{
    if (fila < 1 || fila > rowCount()) {
        limpiarSeleccion();
        return;
    }
    int columna = 0;
    while (columna < columnCount() - 1 && isColumnHidden(columna))
        ++columna;
    setCurrentCell(fila - 1, columna);
    selectRow(fila - 1);
}

void Rejilla::focusInEvent(QFocusEvent *evento)
{
    // A view given the focus by the keyboard with no current row makes its
    // first row current without choosing it: the row looks chosen, a button
    // that acts on the chosen row finds none, and the row's change is told
    // as a choice. Only a choice (a click, an arrow key, the program) makes
    // a row current here; a row chosen before stays so.
    if (currentIndex().isValid()) {
        QTableWidget::focusInEvent(evento);
        return;
    }
    QAbstractScrollArea::focusInEvent(evento);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    viewport()->update();
}

void Rejilla::volverAFilaDe(const QString &clave)
{
    // Once the click (or the program's choice) that moved the row is over:
    // the view still selects the clicked row after telling the window.
    QTimer::singleShot(0, this, [this, clave] {
        const QSignalBlocker bloqueo(this);
        for (int f = 1; !clave.isEmpty() && f <= rowCount(); ++f) {
            if (celda(f, "DataKey") == clave) {
                setFilaSeleccionada(f);
                return;
            }
        }
        limpiarSeleccion();
    });
}

bool Rejilla::tieneFilaDe(const QString &clave) const
{
    for (int f = 1; !clave.isEmpty() && f <= rowCount(); ++f)
        if (celda(f, "DataKey") == clave)
            return true;
    return false;
}

void Rejilla::mostrarFilaDe(const QString &clave, const std::function<void()> &releer)
{
    if (!clave.isEmpty() && !tieneFilaDe(clave) && releer)
        releer();
    volverAFilaDe(clave);
}

void Rejilla::limpiarSeleccion()
{
    clearSelection();
    setCurrentItem(nullptr);
}

} // namespace ui

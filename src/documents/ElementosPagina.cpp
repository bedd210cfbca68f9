// The page's control arrays: making, finding and removing their elements.
#include "documents/AspectoPagina.h"
#include "documents/CalculosPagina.h"
#include "documents/EventosCampos.h"
#include "documents/PaginaCampos.h"
#include "ui/CajaTextoLargo.h"
#include "ui/CajaValor.h"
#include "ui/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace documents
{

using namespace arreglo;
using namespace aspecto;
using namespace controles;

// Builds the bare widget for one array as a child of the page. It does not record it in m_arreglos
// or m_elementos: cargar does that afterwards, since the index is not known here.
QWidget *PaginaCampos::crear(Arreglo arreglo)
{
    QWidget *w = nullptr;
    if (arreglo == TTL || arreglo == ETQ) {
        auto *l = new QLabel(this);
        l->setFont(fuente(arreglo == TTL ? "Open Sans Extrabold" : "Open Sans", arreglo == TTL));
        colorTexto(l, kTexto);
        // A design-page title covers its whole field; its caption stays on the title line.
        if (arreglo == TTL)
            l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        w = l;
    } else if (arreglo == MCO) {
        auto *f = new QFrame(this);
        f->setFrameShape(QFrame::Box);
        fondoBlanco(f);
        colorTexto(f, kBorde);
        w = f;
    } else if (arreglo == TXT || arreglo == NUM || arreglo == FCH || arreglo == LST ||
               arreglo == BBD || arreglo == CAL) {
        auto *e = new QLineEdit(this);
        e->setFrame(false);
        e->setFont(fuente("Open Sans", false));
        fondoBlanco(e);
        colorTexto(e, kTexto);
        if (arreglo == NUM || arreglo == CAL)
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (arreglo == FCH) {
            e->setAlignment(Qt::AlignCenter);
            e->setReadOnly(true);
        }
        w = e;
    } else if (arreglo == VIEW) {
        // Locked, multi-line and borderless: the page's line draws the field.
        QPlainTextEdit *v = new ui::CajaValor(this);
        v->setReadOnly(true);
        v->setFrameShape(QFrame::NoFrame);
        v->setFont(fuente("Open Sans", false));
        v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        v->document()->setDocumentMargin(2);
        fondoBlanco(v);
        colorTexto(v, kTexto);
        w = v;
    } else if (arreglo == MEM) {
        QPlainTextEdit *m = new ui::CajaTextoLargo(structures::kLargoTextoMaximo, this);
        m->setFrameShape(QFrame::NoFrame);
        m->setFont(fuente("Open Sans", false));
        fondoBlanco(m);
        colorTexto(m, kTexto);
        w = m;
    } else if (arreglo == NUMup || arreglo == NUMdw || arreglo == FCHbtn || arreglo == LSTbtn ||
               arreglo == BBDbtn || arreglo == CALbtn) {
        auto *b = new ui::BotonPlano(this);
        // Without focus on click, pressing the button leaves the keyboard focus on the field being
        // edited.
        b->setFocusPolicy(Qt::NoFocus);
        // The array and index are looked up at the time of the click, because cargar records them
        // after this function has returned. A button without a record does nothing.
        connect(b, &QAbstractButton::clicked, this, [this, b] {
            const std::optional<Elemento> e = elemento(b);
            if (!e)
                return;
            if (e->arreglo == CALbtn)
                m_calculos->subDocumentoOBJ_Calcular(e->indice);
            else
                m_eventos->subDocumentoOBJ_Click(e->arreglo, e->indice);
        });
        w = b;
    } else if (arreglo == OSN || arreglo == IMG) {
        auto *l = new QLabel(this);
        // 360 twips are a quarter of an inch. An IMG label gets no size here and stretches its
        // picture to whatever size it is given later.
        if (arreglo == OSN)
            l->resize(ui::Twips::aPixeles(360), ui::Twips::aPixeles(360));
        else
            l->setScaledContents(true);
        w = l;
    }
    m_eventos->filtrar(w);
    return w;
}

// Takes its index from m_campoIndice; cargarElemento sets that for callers with an index of their
// own. Element 0 of the array must already exist, since font and palette are copied from it.
QWidget *PaginaCampos::cargar(Arreglo arreglo)
{
    const int indice = m_campoIndice;
    QMap<int, QPointer<QWidget>> &elementos = m_arreglos[arreglo];
    const QString nombre = QString("%1(%2)").arg(nombreArreglo(arreglo)).arg(indice);
    // The map holds QPointers, so an index whose widget has been destroyed reads as null and can
    // be loaded again. A live one is refused with m_error set.
    if (elementos.value(indice)) {
        m_error = QString("El control %1 ya está cargado.").arg(nombre);
        return nullptr;
    }
    QWidget *w = crear(arreglo);
    // The element shares its template's look.
    const QWidget *plantilla = elementos.value(0);
    w->setFont(plantilla->font());
    w->setPalette(plantilla->palette());
    w->setObjectName(nombre);
    m_elementos.insert(w, {arreglo, indice});
    // The field's record predates this element, so it is marked as no longer current.
    if (const auto c = m_campos.find(indice); c != m_campos.end())
        c->second.vigente = false;
    // Hidden explicitly, so that showing the page does not bring the element up with it; whoever
    // loads it has to show it.
    w->hide();
    elementos.insert(indice, w);
    return w;
}

// Gives nullptr for an unknown array, an unused index or a widget already destroyed. constFind
// looks without adding an empty array, which operator[] would do.
QWidget *PaginaCampos::control(Arreglo arreglo, int indice) const
{
    const auto a = m_arreglos.constFind(arreglo);
    return a == m_arreglos.constEnd() ? nullptr : a->value(indice).data();
}

QWidget *PaginaCampos::control(const QString &nombre, int indice) const
{
    const std::optional<Arreglo> a = arregloDeNombre(nombre);
    return a ? control(*a, indice) : nullptr;
}

QList<int> PaginaCampos::indices(const QString &nombre) const
{
    const std::optional<Arreglo> a = arregloDeNombre(nombre);
    return a ? indices(*a) : QList<int>();
}

QStringList PaginaCampos::arreglos() const
{
    QStringList r;
    // Removing elements leaves the array's key in place, so an emptied array is still listed.
    for (auto a = m_arreglos.keyBegin(); a != m_arreglos.keyEnd(); ++a)
        r << nombreArreglo(*a);
    return r;
}

std::optional<PaginaCampos::Elemento> PaginaCampos::elemento(const QObject *objeto) const
{
    // The pointer serves as a key and is not dereferenced, so an object that was not registered
    // simply gives nothing.
    const auto e = m_elementos.constFind(objeto);
    return e == m_elementos.constEnd() ? std::nullopt : std::optional<Elemento>(*e);
}

QList<int> PaginaCampos::indices(Arreglo arreglo) const
{
    QList<int> r;
    const auto a = m_arreglos.constFind(arreglo);
    if (a == m_arreglos.constEnd())
        return r;
    // Entries whose widget has been destroyed are skipped. Index 0, the template, is included when
    // present, and the order is ascending because the inner map is a QMap.
    for (auto it = a->constBegin(); it != a->constEnd(); ++it)
        if (it.value())
            r << it.key();
    return r;
}

QWidget *PaginaCampos::cargarElemento(Arreglo arreglo, int indice)
{
    if (indice == 0)
        return control(arreglo, 0);
    // cargar reads the index from the member, so it is swapped for the call and restored
    // afterwards, also when cargar refuses and returns nullptr.
    const int anterior = m_campoIndice;
    m_campoIndice = indice;
    QWidget *w = cargar(arreglo);
    m_campoIndice = anterior;
    return w;
}

void PaginaCampos::quitarElemento(Arreglo arreglo, int indice)
{
    // Element 0 is kept because cargar copies the look of later elements from it. For an unused
    // index, take gives null and the delete in soltar does nothing.
    auto a = m_arreglos.find(arreglo);
    if (a == m_arreglos.end() || indice == 0)
        return;
    soltar(a->take(indice));
}

void PaginaCampos::soltar(QWidget *elemento)
{
    // The title stands for the whole field: removing it erases the field's record, while removing
    // another element marks that record as no longer current. The m_elementos entry goes before
    // the delete, since a dead address left as a key could match a new widget created there.
    if (const auto e = m_elementos.find(elemento); e != m_elementos.end()) {
        if (e->arreglo == TTL)
            m_campos.erase(e->indice);
        else if (const auto c = m_campos.find(e->indice); c != m_campos.end())
            c->second.vigente = false;
        m_elementos.erase(e);
    }
    delete elemento;
}

void PaginaCampos::enrutar(QWidget *control, Arreglo arreglo)
{
    // Registers a widget that was not made by crear. It enters m_elementos but not m_arreglos, so
    // events find it while control() does not, and several widgets may share element 0 of one
    // array.
    m_elementos.insert(control, {arreglo, 0});
    m_eventos->filtrar(control);
}

} // namespace documents

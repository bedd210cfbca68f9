/*
 * Builds a drop-down's list, refills it with one row per text and maps the field's keys to an
 * action, keeping no state of its own between calls.
 */
#include "ui/ListaFlotante.h"

#include <QFrame>
#include <QTreeWidget>

namespace ui
{
namespace ListaFlotante
{

QTreeWidget *construir(QFrame *marco)
{
    auto *lista = new QTreeWidget(marco);
    lista->setObjectName("ItemListResultadosLista");
    lista->setHeaderLabels({QString::fromUtf8("Ítem")});
    lista->setHeaderHidden(true);
    lista->setRootIsDecorated(false);
    lista->setFrameShape(QFrame::NoFrame);
    lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return lista;
}

void llenar(QTreeWidget *lista, const QStringList &textos)
{
    lista->clear();
    QList<QTreeWidgetItem *> filas;
    filas.reserve(textos.size());
    for (const QString &t : textos)
        filas << new QTreeWidgetItem(QStringList{t});
    // All rows go in with one insertion, and the list takes ownership of the items.
    lista->addTopLevelItems(filas);
    lista->clearSelection();
    // Qt keeps the current item apart from the selection, so it is unset as well.
    lista->setCurrentItem(nullptr);
}

Tecla teclaDelCampo(int tecla)
{
    switch (tecla) {
    // Return is the main key, Enter the keypad's.
    case Qt::Key_F4:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Tecla::Abrir;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        return Tecla::Vaciar;
    default:
        return Tecla::Ninguna;
    }
}

} // namespace ListaFlotante
} // namespace ui

#pragma once

#include <QFrame>
#include <QVector>

class QPushButton;

namespace mainwindow
{

class Desplegables;
class MenuImprimir;
class MenuPlantillas;

// The documents pane's toolbar `ModuloDOC_BRR`: 1 new document (the template
// menu, drop-down code 5), 2 open the shown document in a record-entry
// window, 3 the print menu (drop-down code 7).
class BarraDocumentos : public QFrame
{
    Q_OBJECT
public:
    BarraDocumentos(Desplegables *desplegables, MenuPlantillas *plantillas, MenuImprimir *imprimir,
                    QWidget *parent = nullptr);

    QPushButton *boton(int indice) const { return m_botones.value(indice - 1); }
    void proBotonClick(int indice);

    // The closing routine's part for codes 5 and 7: the button's closed look
    // and its drop-down hidden.
    void cerrar(int codigo);
    // Whether button 1 or 3 wears its open look.
    bool abierto(int indice) const;

private:
    void desplegar(int indice);
    void abrirDocumento();
    void aspecto(int indice, bool abierto);

    Desplegables *m_desplegables;
    MenuPlantillas *m_plantillas;
    MenuImprimir *m_imprimir;
    QVector<QPushButton *> m_botones;
};

} // namespace mainwindow

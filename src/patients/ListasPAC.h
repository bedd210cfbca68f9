#pragma once

#include "patients/ListasPaciente.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

namespace patients
{

class ContextoPAC;
class FormularioPAC;

// The pick lists of the patient form and their popup: which entries each list
// item offers, the popup under the item, writing a pick back, the list items'
// keys, their leaving check and their button's focus look.
class ListasPAC : public QObject
{
    Q_OBJECT

public:
    explicit ListasPAC(ContextoPAC &contexto);

    // The buttons' looks, the popup's image list and the lists filled once.
    void iniciar();
    // Wires the form's list buttons and popup; once per form.
    void conectar();

    // Fills the lists once; a failed statement is reported and the rest kept.
    void cargar();
    // The popup shows list `lista`, with nothing highlighted.
    void mostrar(int lista);
    // The display text of code `codigo` in list `lista`, or "".
    QString texto(int lista, const QString &codigo) const { return m_listas.texto(lista, codigo); }
    // The popup shows the places or occupations matching `texto`.
    void mostrarLugares(const QString &texto);
    void mostrarOcupaciones(const QString &texto);
    // Stores one occupation; a failure is reported and gives false.
    bool crearOcupacion(const QString &nombre);
    const ListasPaciente &listas() const { return m_listas; }

    // Opens the pick list of list item `n` under it (F4, Enter, button, ...).
    void abrir(int n);
    // The list item the popup was last opened for (0 when none).
    int itemAbierto() const { return ZUVPACvForm_ItemListINDEX; }
    // Writes the highlighted (or current) entry into the item that opened the list.
    void elegir();
    // A key in list item `n`; true when it was taken.
    bool tecla(int n, int tecla);
    // Whether list item `n` may lose the focus (items 5 and 8 need a pick).
    bool puedeSalir(int n);
    // The picture of list item `n`'s button: focused or normal.
    void dibujarBoton(int n, bool foco);

    // The entries the popup of list item `n` takes from the form itself: the
    // people named in the other person items (7, 10, 13, 15, 16) and the
    // telephones (12, 14); empty for the other items. `lista(k)` and
    // `texto(k)` read list item k and text item k, `paciente` is the
    // patient's name.
    static QStringList entradasDelFormulario(int n, const std::function<QString(int)> &lista,
                                             const std::function<QString(int)> &texto,
                                             const QString &paciente);
    // What a picked entry of the person lists writes into its item: the name
    // after the label ("Madre: Ana" gives "Ana").
    static QString personaElegida(const QString &entrada);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void colocarEmergente(int n);

    ContextoPAC &m_contexto;
    // The form wired by conectar(), which the event filter watches.
    QPointer<FormularioPAC> m_form;
    ListasPaciente m_listas;
    // `ZUVPACvForm_ItemListINDEX`: the item the popup writes back into.
    int ZUVPACvForm_ItemListINDEX = 0;
};

} // namespace patients

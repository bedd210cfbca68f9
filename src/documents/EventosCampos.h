#pragma once

#include "documents/ArreglosCampos.h"

#include <QObject>
#include <QWidget>

class QLineEdit;

#include <optional>

namespace documents
{

class AnfitrionCampos;
class PaginaCampos;

// The events of a field page: every routed event of a field control, the
// pop-up list and the calendar arrives here by (array, index) and goes on to
// the page or its host. Owned by the page; it filters the page's elements.
class EventosCampos : public QObject
{
    Q_OBJECT

public:
    explicit EventosCampos(PaginaCampos &pagina);

    // Routes `control`'s events here (the page's elements, its pop-ups).
    void filtrar(QWidget *control);
    // A user's edit of `control`'s text reaches Change.
    void conectarCambio(QWidget *control, Arreglo arreglo, int indice);
    // While the page resets its values, text changes are not the user's.
    void fijarSilencio(bool silencio) { m_silencio = silencio; }
    // Puts a number box's text: the box's length limit is its size's, for
    // typing; a longer formatted number is still shown whole.
    static void mostrarNumero(QLineEdit *caja, const QString &texto);

    // The seven dispatchers every field control's events go to, by the name of
    // its control array and its index (0 for the pop-up list and calendar).
    // Change: a user's edit of a text, number, list, date or search box counts
    // as a change of the page; a number's value follows its text.
    void subDocumentoOBJ_Change(Arreglo inObjeto, int inIndice);
    // GotFocus / LostFocus: the field's focused or normal look; the last text
    // field focused is recorded with the host. On the design page a focus the
    // user gave (`inDelUsuario`) selects the field; one Qt handed on does not.
    void subDocumentoOBJ_GotFocus(Arreglo inObjeto, int inIndice, bool inDelUsuario);
    void subDocumentoOBJ_LostFocus(Arreglo inObjeto, int inIndice);
    // KeyPress on the typed character code; set to 0 the key goes no further
    // (the number filter, and a key whose action already emptied or opened).
    void subDocumentoOBJ_KeyPress(Arreglo inObjeto, int inIndice, int &inKeyAscii);
    // KeyUp on the key code: a number box's value follows a digit, Backspace
    // or Delete. The box keeps the typed text while it has the focus and shows
    // the value formatted once the focus leaves it.
    void subDocumentoOBJ_KeyUp(Arreglo inObjeto, int inIndice, int &inKeyCode);
    // Click: steps, yes/no ticks, pop-ups and their choices, calculations;
    // `inValor` is the date text of a calendar click.
    void subDocumentoOBJ_Click(Arreglo inObjeto, int inIndice, const QString &inValor = QString());
    void subDocumentoOBJ_DblClick(Arreglo inObjeto, int inIndice);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // On the design page, the field of an input box the user went to becomes
    // the selected one.
    void elegirCampo(Arreglo caja, int indice);
    void verFoco(Arreglo arreglo, int indice, bool foco);
    void imagenBoton(Arreglo boton, int indice, const QString &clave);
    void abrirLista(int indice, int filas, Arreglo dueno);
    void tomarLista();
    // Back to the empty value, as the field's kind keeps it (Backspace, ".").
    void limpiarCampo(int indice);
    void abrirCalendario(int indice);
    void tomarFecha(const QDate &fecha);
    void buscar(int indice);
    void escalonar(Arreglo boton, int indice);
    void alternarSiNo(int indice);
    void seguirNumero(int indice);
    // A number box shows its value formatted, or, while the user types in it,
    // plain (the digits typed stay where they were typed).
    void reformatearNumero(int indice);
    void editarNumero(int indice);
    void textoNumeroSilencioso(QLineEdit *caja, const QString &texto);

    PaginaCampos &m_pagina;
    AnfitrionCampos &m_anfitrion;
    // The field kind (a list or a search) whose choices the pop-up list
    // shows; nothing until it first opens.
    std::optional<Arreglo> m_duenoLista;
    bool m_silencio = false;  // a reset changes values, the user does not
    bool m_reformato = false; // the page rewrites a number's text from its value
    // The number box a mouse press just gave the focus (the press follows).
    QWidget *m_clicEntrada = nullptr;
};

} // namespace documents

#pragma once

#include "data/Bd.h"
#include "ui/Colores.h"

#include <QFrame>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace ui
{
class Rejilla;
}

namespace mainwindow
{

// One row of the search list.
struct FilaBusqueda {
    enum class Tipo { Paciente, PacienteSinHistoria, Crear };
    Tipo tipo = Tipo::Paciente;
    QString nombre;              // column 1 text
    QString noHistoria;          // column 2 ("" for a patient without history number)
    QString icono;               // key in the 32x32 picture list
    ui::ColorVB colorTexto = -1; // -1 = the grid's default
};

struct ResultadoBusqueda {
    bool encontrado = false; // at least one patient
    QVector<FilaBusqueda> filas;
    data::ErrorBd error;
};

// Patient search: the condition for a typed text and the query that lists at
// most 50 patients by name. No widget needed.
class BusquedaPacientes
{
public:
    static constexpr int kMaximoFilas = 50;
    static constexpr const char *kTextoCrear = "Crear como nuevo paciente...";
    static constexpr const char *kIconoConHistoria = "icoPacienteON";
    static constexpr const char *kIconoSinHistoria = "icoPacienteOFF";
    static constexpr const char *kIconoCrear = "icoEstadoON";
    static constexpr ui::ColorVB kColorSinHistoria = ui::paleta::kPlata;
    static constexpr ui::ColorVB kColorCrear = ui::paleta::kAzulEnlace;
    // A search looks for at most this many different words.
    static constexpr int kMaximoPalabras = 16;
    // Width of Nombre and NoIdentificacion: a longer word is in no patient.
    static constexpr int kLargoMaximo = 255;

    // The text without control characters (NUL, escapes...); blanks of any
    // kind, tab and line breaks included, become spaces.
    static QString limpiar(const QString &texto);
    // The words a name search looks for, folded (no accents, lower case):
    // a word typed again counts once, and only the first kMaximoPalabras
    // different words are kept.
    static QStringList palabras(const QString &texto);

    // Digits with an optional sign, '.'/',' separators and an exponent: such a
    // text is searched in the identification number, never in the name.
    static bool esNumero(const QString &texto);

    // WHERE condition for a search text (funBuscarPacienteCriterio): a number
    // is looked for inside NoIdentificacion, anything else word by word
    // (`palabras`) in Nombre, without regard to accents or letter case. Every
    // typed character but a control one is literal; the values are appended
    // to `valores`. A text with nothing to look for, or with a word longer
    // than kLargoMaximo, matches no patient.
    static QString funBuscarPacienteCriterio(const data::Conexion &c, const QString &texto,
                                             QVariantList &valores);

    // Whether the store has the search index (data::IndicePacientes), which
    // its creation or upgrade built; without it the search scans the table
    // with the same result.
    static bool prepararIndice(data::Conexion &c, data::ErrorBd *error = nullptr);
    // The search statement for a text: without `conIndice` the plain scan of
    // Pacientes; with it, on SQLite, the trigram index's candidates when the
    // text has a part of three or more characters, on PostgreSQL the same
    // conditions over the indexed fold.
    static QString sentencia(const data::Conexion &c, const QString &texto, bool conIndice,
                             QVariantList &valores);
    // The rows of a search. On SQLite with the index the patients come in
    // list order from the names sorted when the index was built, so a common
    // text stops at a full list, and a rare one reads only its rare trigrams
    // or short pieces; patients added since are sorted in. On PostgreSQL a
    // rare part of one or two characters is looked up among the indexed
    // pieces. The same rows as the plain scan.
    static data::ResultadoBd buscarFilas(data::Conexion &c, const QString &texto, bool conIndice);
    // The index query uses the trigrams of at most this many parts, the
    // longest; the LIKE conditions check the rest.
    static constexpr int kPartesIndice = 4;
    // A trigram in more names than this is common.
    static constexpr int kTerminoComun = 5000;

    // Runs the search for an already trimmed text (proAPP_proPacienteBUSCAR).
    // Failures are reported to the error log and window and give no patient.
    static ResultadoBusqueda proAPP_proPacienteBUSCAR(const QString &texto,
                                                      QWidget *ventana = nullptr);
};

// The search drop-down of the main window (`BarraMenuBuscar`): the search box,
// the result grid with its status label, and the start button. The main
// window places it, shows and hides it and acts on its signals.
class PanelBusquedaPacientes : public QFrame
{
    Q_OBJECT

public:
    explicit PanelBusquedaPacientes(QWidget *parent = nullptr);

    // The result grid's picture list and columns: the name with the row's
    // picture, and the hidden history number. Defined again from the start.
    void definirColumnas();
    // Each opening starts empty: no text, no rows, no status text.
    void reiniciar();
    // Enter in the search box.
    void buscar();

    QLineEdit *texto() const { return m_texto; }
    QFrame *marcoLista() const { return m_marcoLista; }
    ui::Rejilla *lista() const { return m_lista; }
    QLabel *estado() const { return m_estado; }
    QPushButton *botonInicio() const { return m_inicio; }

Q_SIGNALS:
    // A patient row was chosen: open that patient.
    void pacienteElegido(const QString &noHistoria, const QString &nombre);
    // The creation row was chosen.
    void crearPacienteElegido();
    // The start button: back to the state without a patient.
    void inicioPulsado();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void mostrarFilas(const QVector<FilaBusqueda> &filas);
    void filaElegida(int fila);

    QLineEdit *m_texto = nullptr;
    QFrame *m_marcoLista = nullptr;
    ui::Rejilla *m_lista = nullptr;
    QLabel *m_estado = nullptr;
    QPushButton *m_inicio = nullptr;
    bool m_buscando = false;
};

} // namespace mainwindow

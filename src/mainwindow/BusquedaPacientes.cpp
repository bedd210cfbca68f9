#include "mainwindow/BusquedaPacientes.h"

#include "core/ErrorRegistro.h"
#include "data/Sesion.h"
#include "mainwindow/BarraDocumentosMenus.h"
#include "mainwindow/Diseno.h"
#include "mainwindow/Paleta.h"
#include "ui/CursorEspera.h"
#include "ui/Iconos.h"
#include "ui/Rejilla.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTableWidget>

#include <algorithm>

namespace mainwindow
{

namespace
{

const char *const kModulo = "APLmAPP_proAPP";
// The kind of row a name cell heads, clear of the grid's own roles.
constexpr int kRolTipo = Qt::UserRole + 16;

// The condition of a search that can find no patient.
const char *const kNinguno = "1 = 0";

bool demasiadoLarga(const QString &palabra)
{
    return palabra.toUcs4().size() > BusquedaPacientes::kLargoMaximo;
}

} // namespace

QString BusquedaPacientes::limpiar(const QString &texto)
{
    // A pasted NUL would end the pattern where the store reads it as C text.
    QString r;
    r.reserve(texto.size());
    for (const QChar ch : texto) {
        if (ch.isSpace())
            r.append(QLatin1Char(' '));
        else if (ch.category() != QChar::Other_Control)
            r.append(ch);
    }
    return r;
}

QStringList BusquedaPacientes::palabras(const QString &texto)
{
    // Each word is one more condition of the statement: a long pasted text
    // must not outgrow what the store can parse.
    QStringList r;
    for (const QString &p : data::Bd::plegarTexto(limpiar(texto)).split(' ', Qt::SkipEmptyParts)) {
        if (r.size() == kMaximoPalabras)
            break;
        if (!r.contains(p))
            r << p;
    }
    return r;
}

bool BusquedaPacientes::esNumero(const QString &texto)
{
    static const QRegularExpression numero(
        "^[+-]?(\\d[\\d.,]*|[.,]\\d[\\d.,]*)([eEdD][+-]?\\d+)?$");
    return numero.match(texto.trimmed()).hasMatch();
}

QString BusquedaPacientes::funBuscarPacienteCriterio(const data::Conexion &c, const QString &texto,
                                                     QVariantList &valores)
{
    const QString t = limpiar(texto).trimmed();
    if (esNumero(t)) {
        if (demasiadoLarga(t))
            return kNinguno;
        valores << '%' + data::Bd::escaparLike(t) + '%';
        return "NoIdentificacion LIKE ? ESCAPE '\\'";
    }
    const QStringList p = palabras(t);
    if (p.isEmpty() || std::any_of(p.cbegin(), p.cend(), demasiadoLarga))
        return kNinguno;
    return data::Sql::condicionPalabras(c, "Nombre", p.join(' '), valores);
}

bool BusquedaPacientes::prepararIndice(data::Conexion &c, data::ErrorBd *error)
{
    // Once per store and process.
    static QSet<QString> preparados;
    if (!c.abierta() || !c.esSqlite() || c.soloLectura())
        return false;
    const QString clave = c.fuente().archivo;
    if (preparados.contains(clave))
        return true;
    const data::ResultadoBd existe = c.consultar(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'PacientesBusqueda'");
    if (existe.ok && !existe.vacio()) {
        preparados.insert(clave);
        return true;
    }
    // The triggers keep the index in step with Pacientes; their bodies are
    // fixed text with no value of ours in them.
    const QStringList pasos = {
        "CREATE VIRTUAL TABLE PacientesBusqueda USING fts5(Plegado, NoIdentificacion, "
        "Nombre UNINDEXED, tokenize = 'trigram')",
        "CREATE TRIGGER PacientesBusqueda_ai AFTER INSERT ON Pacientes BEGIN "
        "INSERT INTO PacientesBusqueda (Plegado, NoIdentificacion, Nombre) "
        "VALUES (zuv_plegar(new.Nombre), new.NoIdentificacion, new.Nombre); END",
        "CREATE TRIGGER PacientesBusqueda_ad AFTER DELETE ON Pacientes BEGIN "
        "DELETE FROM PacientesBusqueda WHERE Nombre IS old.Nombre; END",
        "CREATE TRIGGER PacientesBusqueda_au AFTER UPDATE OF Nombre, NoIdentificacion ON "
        "Pacientes BEGIN DELETE FROM PacientesBusqueda WHERE Nombre IS old.Nombre; "
        "INSERT INTO PacientesBusqueda (Plegado, NoIdentificacion, Nombre) "
        "VALUES (zuv_plegar(new.Nombre), new.NoIdentificacion, new.Nombre); END",
        "INSERT INTO PacientesBusqueda (Plegado, NoIdentificacion, Nombre) "
        "SELECT zuv_plegar(Nombre), NoIdentificacion, Nombre FROM Pacientes",
    };
    if (!c.iniciarTransaccion())
        return false;
    for (const QString &paso : pasos) {
        const data::ResultadoBd r = c.ejecutar(paso);
        if (!r.ok) {
            c.deshacer();
            if (error)
                *error = r.error;
            return false;
        }
    }
    if (!c.confirmar()) {
        c.deshacer();
        return false;
    }
    preparados.insert(clave);
    return true;
}

QString BusquedaPacientes::sentencia(const data::Conexion &c, const QString &texto, bool conIndice,
                                     QVariantList &valores)
{
    const QString t = limpiar(texto).trimmed();
    const bool numero = esNumero(t);
    const QStringList partes = numero ? QStringList{t} : palabras(t);
    // The trigram index knows parts of three or more characters; each such
    // part is one quoted phrase, so nothing typed is an operator. A search
    // that can find nothing goes the plain way, which asks for no row.
    QStringList frases;
    const bool posible = std::none_of(partes.cbegin(), partes.cend(), demasiadoLarga);
    for (const QString &p : partes) {
        if (posible && p.toUcs4().size() >= 3)
            frases << QString(numero ? "NoIdentificacion" : "Plegado") + " : \"" +
                          QString(p).replace('"', "\"\"") + '"';
    }
    const QString limite = data::Sql::limite(kMaximoFilas);
    if (!conIndice || frases.isEmpty()) {
        // Access compares and sorts text without regard to case; so does this
        // order, with the stored name breaking ties.
        // Only placeholders and fixed names go into the text; values are bound.
        return QStringList{"SELECT NoHistoria, Nombre FROM Pacientes WHERE",
                           funBuscarPacienteCriterio(c, t, valores), "ORDER BY",
                           c.plegar("Nombre") + ", Nombre" + limite}
            .join(' ');
    }
    valores << frases.join(" AND ");
    // The index finds the candidates; the same LIKE conditions as the scan
    // decide, on the folded name the index keeps.
    QStringList condiciones = {"PacientesBusqueda MATCH ?"};
    for (const QString &p : partes) {
        condiciones << QString(numero ? "p.NoIdentificacion" : "PacientesBusqueda.Plegado") +
                           " LIKE ? ESCAPE '\\'";
        valores << '%' + data::Bd::escaparLike(p) + '%';
    }
    return QStringList{"SELECT p.NoHistoria, p.Nombre FROM PacientesBusqueda JOIN Pacientes p ON "
                       "p.Nombre = PacientesBusqueda.Nombre WHERE",
                       condiciones.join(" AND "),
                       "ORDER BY PacientesBusqueda.Plegado, p.Nombre" + limite}
        .join(' ');
}

ResultadoBusqueda BusquedaPacientes::proAPP_proPacienteBUSCAR(const QString &texto,
                                                              QWidget *ventana)
{
    ResultadoBusqueda r;
    const data::Sesion &s = data::sesion();
    data::Conexion c(s.ZUVGLvConexionDatos);
    data::ResultadoBd filas;
    if (c.abierta()) {
        data::ErrorBd errorIndice;
        const bool conIndice = prepararIndice(c, &errorIndice);
        if (errorIndice.hayError())
            core::proErrorRegistrar(errorIndice, kModulo, "proAPP_proPacienteBUSCAR", ventana,
                                    false);
        QVariantList valores;
        filas = c.consultar(sentencia(c, texto, conIndice, valores), valores);
    } else {
        filas.error = c.error();
    }
    if (!filas.ok) {
        r.error = filas.error;
        core::proErrorRegistrar(filas.error, kModulo, "proAPP_proPacienteBUSCAR", ventana, true);
        return r;
    }
    for (const QSqlRecord &fila : filas.filas) {
        FilaBusqueda f;
        f.nombre = fila.value("Nombre").toString();
        if (fila.isNull("NoHistoria")) {
            f.tipo = FilaBusqueda::Tipo::PacienteSinHistoria;
            f.icono = kIconoSinHistoria;
            f.colorTexto = kColorSinHistoria;
        } else {
            f.noHistoria = fila.value("NoHistoria").toString();
            f.icono = kIconoConHistoria;
        }
        r.filas.append(f);
    }
    r.encontrado = !r.filas.isEmpty();
    if (s.ZUVGLvPermisoPacientesCrear) {
        FilaBusqueda crear;
        crear.tipo = FilaBusqueda::Tipo::Crear;
        crear.nombre = kTextoCrear;
        crear.icono = kIconoCrear;
        crear.colorTexto = kColorCrear;
        r.filas.append(crear);
    }
    return r;
}

PanelBusquedaPacientes::PanelBusquedaPacientes(QWidget *parent) : QFrame(parent)
{
    setObjectName("BarraMenuBuscar");
    setFrameShape(QFrame::StyledPanel);
    diseno::colocarDisenado(this);

    m_texto = new QLineEdit(this);
    m_texto->setObjectName("BarraMenuBuscar_TXT");
    m_texto->installEventFilter(this);
    diseno::colocarDisenado(m_texto);

    // The status label lies in the white grid frame, under the grid.
    m_marcoLista = new QFrame(this);
    m_marcoLista->setObjectName("BarraMenuBuscar_LSTfrm");
    diseno::fondo(m_marcoLista, paleta::kBlanco);
    diseno::colocarDisenado(m_marcoLista);
    m_estado = new QLabel("SIN INFORMACIÓN", m_marcoLista);
    m_estado->setObjectName("BarraMenuBuscar_LSTestado");
    m_estado->setAlignment(Qt::AlignCenter);
    diseno::colocarDisenado(m_estado);
    m_lista = new ui::Rejilla(m_marcoLista);
    m_lista->setObjectName("BarraMenuBuscar_LST");
    m_lista->horizontalHeader()->setStretchLastSection(false);
    m_lista->horizontalHeader()->hide();
    m_lista->setTextElideMode(Qt::ElideRight);
    definirColumnas();
    diseno::colocarDisenado(m_lista);

    m_inicio = new QPushButton(this);
    m_inicio->setObjectName("BarraMenuBuscar_BTNini");
    m_inicio->setToolTip("Inicio");
    m_inicio->setIcon(QIcon(ui::Iconos::dibujar("icoInicio", QSize(24, 24))));
    m_inicio->setIconSize(QSize(24, 24));
    m_inicio->setCursor(Qt::PointingHandCursor);
    diseno::colocarDisenado(m_inicio);

    connect(m_lista, &QTableWidget::cellClicked, this,
            [this](int fila, int) { filaElegida(fila); });
    connect(m_lista, &QTableWidget::cellActivated, this,
            [this](int fila, int) { filaElegida(fila); });
    connect(m_inicio, &QPushButton::clicked, this, &PanelBusquedaPacientes::inicioPulsado);
}

void PanelBusquedaPacientes::definirColumnas()
{
    m_lista->setImagenes(ui::Iconos::lista("ico32x32"));
    m_lista->quitarColumnas();
    m_lista->agregarColumna("Nombre");
    m_lista->agregarColumna("NoHIstoria", QString(), Qt::AlignLeft | Qt::AlignVCenter, -1, -1,
                            false);
    m_lista->setColumnaEstirada(1);
}

void PanelBusquedaPacientes::reiniciar()
{
    m_texto->clear();
    m_texto->setFocus();
    m_estado->clear();
    m_estado->hide();
    m_lista->setRowCount(0);
    m_lista->hide();
}

void PanelBusquedaPacientes::buscar()
{
    // Control characters alone are as good as a blank text.
    const QString t = BusquedaPacientes::limpiar(m_texto->text()).trimmed();
    if (t.isEmpty() || m_buscando)
        return;
    m_buscando = true;
    const ui::CursorEspera espera;
    m_estado->setText("BUSCANDO...");
    m_estado->show();
    m_lista->setRowCount(0);
    m_lista->hide();
    // The status text is painted before the query runs.
    m_estado->repaint();

    const ResultadoBusqueda r = BusquedaPacientes::proAPP_proPacienteBUSCAR(t, window());
    if (r.encontrado) {
        mostrarFilas(r.filas);
        m_estado->clear();
        m_estado->hide();
        m_lista->show();
    } else {
        m_estado->setText("NO ENCONTRADO");
        m_estado->show();
        m_lista->hide();
        m_texto->selectAll();
    }
    m_buscando = false;
}

void PanelBusquedaPacientes::mostrarFilas(const QVector<FilaBusqueda> &filas)
{
    m_lista->setRedibujar(false);
    m_lista->limpiar();
    for (int i = 0; i < filas.size(); ++i) {
        const FilaBusqueda &f = filas.at(i);
        const QColor color = f.colorTexto >= 0 ? ui::vbColor(f.colorTexto) : QColor();
        m_lista->setCelda(i + 1, 1, f.nombre, ui::Rejilla::UnaLineaCentrada,
                          m_lista->imagenes().indice(f.icono) - 1, color);
        m_lista->item(i, 0)->setData(kRolTipo, int(f.tipo));
        if (f.tipo != FilaBusqueda::Tipo::Crear)
            m_lista->setCelda(i + 1, 2, f.noHistoria);
        m_lista->setRowHeight(i, 36);
    }
    m_lista->setRedibujar(true);
}

void PanelBusquedaPacientes::filaElegida(int fila)
{
    const QTableWidgetItem *nombre = m_lista->item(fila, 0);
    if (!nombre)
        return;
    if (nombre->text() == BusquedaPacientes::kTextoCrear &&
        nombre->data(kRolTipo).toInt() == int(FilaBusqueda::Tipo::Crear)) {
        Q_EMIT crearPacienteElegido();
        return;
    }
    const QTableWidgetItem *historia = m_lista->item(fila, 1);
    Q_EMIT pacienteElegido(historia ? historia->text() : QString(), nombre->text());
}

bool PanelBusquedaPacientes::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_texto) {
        if (evento->type() == QEvent::KeyPress) {
            const auto *tecla = static_cast<QKeyEvent *>(evento);
            if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
                buscar();
                return true;
            }
        } else if (evento->type() == QEvent::FocusIn) {
            // Typing replaces the whole text.
            QMetaObject::invokeMethod(m_texto, &QLineEdit::selectAll, Qt::QueuedConnection);
        }
    }
    return QFrame::eventFilter(objeto, evento);
}

} // namespace mainwindow

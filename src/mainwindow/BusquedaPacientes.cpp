#include "mainwindow/BusquedaPacientes.h"

#include "core/ErrorRegistro.h"
#include "data/IndicePacientes.h"
#include "data/Sesion.h"
#include "mainwindow/BarraDocumentosMenus.h"
#include "mainwindow/Diseno.h"
#include "mainwindow/Paleta.h"
#include "ui/Aspecto.h"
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
    // The index comes with the store (created with it, or by its upgrade);
    // checked once per store and process.
    static QSet<QString> conIndice;
    if (error)
        *error = data::ErrorBd();
    if (!c.abierta())
        return false;
    const data::FuenteDatos &f = c.fuente();
    const QString clave = f.driver + '|' + f.archivo + '|' + f.servidor + '|' + f.baseDatos;
    if (conIndice.contains(clave))
        return true;
    if (!data::IndicePacientes::existe(c))
        return false;
    conIndice.insert(clave);
    return true;
}

namespace
{

// What a search text asks for: words of the name, or one number.
struct Pedido {
    bool numero = false;
    QStringList partes;
    bool posible = false; // false: no patient can match
};

Pedido pedido(const QString &texto)
{
    Pedido p;
    const QString t = BusquedaPacientes::limpiar(texto).trimmed();
    p.numero = BusquedaPacientes::esNumero(t);
    p.partes = p.numero ? QStringList{t} : BusquedaPacientes::palabras(t);
    p.posible =
        !p.partes.isEmpty() && std::none_of(p.partes.cbegin(), p.partes.cend(), demasiadoLarga);
    return p;
}

// The trigrams that stand for a part: one every three characters and the
// last, so each character is in one. A name holding them all may still lack
// the part; the LIKE conditions of every statement decide.
QStringList trigramas(const QString &parte)
{
    const QList<uint> letras = parte.toUcs4();
    const auto *inicio = reinterpret_cast<const char32_t *>(letras.constData());
    QStringList r;
    for (qsizetype i = 0; i + 3 <= letras.size(); i += 3)
        r << QString::fromUcs4(inicio + i, 3);
    if (letras.size() >= 3 && letras.size() % 3 != 0)
        r << QString::fromUcs4(inicio + letras.size() - 3, 3);
    return r;
}

// A trigram as a term of the index's query language, quoted so nothing typed
// is an operator.
QString termino(const Pedido &p, const QString &trigrama)
{
    return QString(p.numero ? "NoIdentificacion" : "Plegado") + " : \"" +
           QString(trigrama).replace('"', "\"\"") + '"';
}

// The terms of the parts of three or more characters, the longest parts
// first: a few long parts already narrow the candidates, and the index reads
// every term's whole list of names when the answer is small.
// The terms of each part of three or more characters, the longest parts
// first (a term already listed for an earlier part is left out).
QList<QStringList> terminosPorParte(const Pedido &p, int partes)
{
    QStringList largas;
    for (const QString &parte : p.partes)
        if (parte.toUcs4().size() >= 3)
            largas << parte;
    std::stable_sort(largas.begin(), largas.end(), [](const QString &a, const QString &b) {
        return a.toUcs4().size() > b.toUcs4().size();
    });
    QStringList vistos;
    QList<QStringList> r;
    for (const QString &parte : largas.mid(0, partes)) {
        QStringList deParte;
        for (const QString &t : trigramas(parte))
            if (!vistos.contains(termino(p, t))) {
                vistos << termino(p, t);
                deParte << termino(p, t);
            }
        if (!deParte.isEmpty())
            r << deParte;
    }
    return r;
}

QStringList terminos(const Pedido &p, int partes = BusquedaPacientes::kMaximoPalabras)
{
    QStringList r;
    for (const QStringList &deParte : terminosPorParte(p, partes))
        r << deParte;
    return r;
}

// The words of the short-piece index for the parts of one or two characters,
// which have no trigram, one per part. A number is lowered as LIKE compares
// it.
QList<QStringList> terminosCortos(const Pedido &p)
{
    QStringList vistos;
    QList<QStringList> r;
    for (const QString &parte : p.partes) {
        const qsizetype largo = parte.toUcs4().size();
        if (largo < 1 || largo > 2)
            continue;
        const QString t = QString(p.numero ? "NoIdentificacion" : "Plegado") + " : \"" +
                          data::IndicePacientes::pieza(p.numero ? parte.toLower() : parte) + '"';
        if (!vistos.contains(t)) {
            vistos << t;
            r << QStringList{t};
        }
    }
    return r;
}

// The index a search reads its candidates from, and its query there.
struct Fuente {
    const char *tabla = "PacientesBusqueda";
    QString consulta; // empty: no index term, every name is a candidate
};

// The LIKE conditions every listed patient meets, given the expressions of
// the folded name and of the identification number.
QString condiciones(const Pedido &p, const QString &plegado, const QString &numero,
                    QVariantList &valores)
{
    QStringList r;
    for (const QString &parte : p.partes) {
        r << (p.numero ? numero : plegado) + " LIKE ? ESCAPE '\\'";
        valores << '%' + data::Bd::escaparLike(parte) + '%';
    }
    return r.join(" AND ");
}

// The patients with an Id above `desde`, sorted as the list is: through the
// index's candidates, or, with no trigram to look for, over every such name.
QString sentenciaCandidatos(const Pedido &p, const Fuente &f, qint64 desde, QVariantList &valores)
{
    QString origen = "PacientesPlegados g WHERE g.Id > ? AND";
    if (!f.consulta.isEmpty()) {
        origen = QString("%1 JOIN PacientesPlegados g ON g.Id = %1.rowid WHERE %1 MATCH ? AND "
                         "%1.rowid > ? AND")
                     .arg(f.tabla);
        valores << f.consulta;
    }
    valores << desde;
    return QStringList{"SELECT g.NoHistoria, g.Nombre, g.Plegado FROM", origen,
                       condiciones(p, "g.Plegado", "g.NoIdentificacion", valores),
                       // Sorting these few beats walking the name index for its order.
                       "ORDER BY +g.Plegado, +g.Nombre" +
                           data::Sql::limite(BusquedaPacientes::kMaximoFilas)}
        .join(' ');
}

// The first patients in list order among the names sorted when the index was
// built (Id up to `hasta`): the rows come in Id order, so the query stops at
// a full list instead of sorting every match.
QString sentenciaOrdenados(const Pedido &p, const Fuente &f, qint64 hasta, QVariantList &valores)
{
    const QString limite = data::Sql::limite(BusquedaPacientes::kMaximoFilas);
    if (f.consulta.isEmpty()) {
        valores << hasta;
        return QStringList{"SELECT g.NoHistoria, g.Nombre, g.Plegado FROM PacientesPlegados g "
                           "WHERE g.Id <= ? AND",
                           condiciones(p, "g.Plegado", "g.NoIdentificacion", valores),
                           "ORDER BY g.Id" + limite}
            .join(' ');
    }
    valores << f.consulta << hasta;
    return QStringList{QString("SELECT g.NoHistoria, g.Nombre, g.Plegado FROM %1 JOIN "
                               "PacientesPlegados g ON g.Id = %1.rowid WHERE %1 MATCH ? AND "
                               "%1.rowid <= ? AND")
                           .arg(f.tabla),
                       condiciones(p, "g.Plegado", "g.NoIdentificacion", valores),
                       QString("ORDER BY %1.rowid").arg(f.tabla) + limite}
        .join(' ');
}

// How many names hold a term, counted up to just past kTerminoComun; -1 when
// the index fails (`r` then holds why).
int nombresCon(data::Conexion &c, const char *tabla, const QString &termino, data::ResultadoBd &r)
{
    r = c.consultar(QString("SELECT COUNT(*) AS n FROM (SELECT rowid FROM %1 WHERE %1 MATCH ? "
                            "LIMIT ?)")
                        .arg(tabla),
                    {termino, BusquedaPacientes::kTerminoComun + 1});
    return r.ok ? r.valor(0, "n").toInt() : -1;
}

// The index and terms a search reads: the one holding the rarest term, with
// its terms that few names hold, which are worth their lists; when every term
// is common the answer is usually large, and the query over all of them in
// list order ends early. Trigrams of the longest parts, or the short-piece
// words of the one- and two-character parts. Counting a common term costs
// reading kTerminoComun names, so a part's terms are counted only up to its
// first common one (the trigrams of a word mostly come from that word). A
// rare term missed that way still joins the query when every counted term
// is common.
Fuente fuente(data::Conexion &c, const Pedido &p, data::ResultadoBd &r)
{
    r.ok = true;
    const QList<QStringList> grupos[] = {terminosPorParte(p, BusquedaPacientes::kPartesIndice),
                                         terminosCortos(p)};
    const char *const tablas[] = {"PacientesBusqueda", "PacientesPiezas"};
    Fuente mejor;
    int menor = -1;
    for (int g = 0; g < 2; ++g) {
        if (grupos[g].isEmpty())
            continue;
        QStringList todos, raros;
        int menorGrupo = -1;
        for (const QStringList &deParte : grupos[g]) {
            todos << deParte;
            for (const QString &t : deParte) {
                const int n = nombresCon(c, tablas[g], t, r);
                if (n < 0)
                    return {};
                if (menorGrupo < 0 || n < menorGrupo)
                    menorGrupo = n;
                if (n > BusquedaPacientes::kTerminoComun)
                    break;
                raros << t;
            }
        }
        // A trigram query, joining more letters, beats short pieces as common.
        if (menor >= 0 && menorGrupo >= menor)
            continue;
        menor = menorGrupo;
        mejor.tabla = tablas[g];
        mejor.consulta = (raros.isEmpty() ? todos : raros).join(" AND ");
    }
    return mejor;
}

// The PostgreSQL search over the store's trigram and ordered indexes of the
// same fold; the `raras` parts, too short for trigrams, are also looked up
// among the indexed pieces. Only for rare ones: the pieces are worked out
// again for every row the query reads otherwise.
QString sentenciaPostgresql(const Pedido &p, const QStringList &raras, QVariantList &valores)
{
    QStringList r = {"SELECT NoHistoria, Nombre FROM Pacientes WHERE",
                     condiciones(p, "zuv_plegar(Nombre)", "NoIdentificacion", valores)};
    for (const QString &parte : raras) {
        r << (p.numero ? "AND zuv_piezas(NoIdentificacion) @> ARRAY[CAST(? AS text)]"
                       : "AND zuv_piezas(zuv_plegar(Nombre)) @> ARRAY[CAST(? AS text)]");
        valores << parte;
    }
    r << "ORDER BY zuv_plegar(Nombre), Nombre" + data::Sql::limite(BusquedaPacientes::kMaximoFilas);
    return r.join(' ');
}

// The parts of one or two characters that are not among the pieces the
// store's statistics count as common (in more than 1 of 50 patients).
QStringList piezasRarasPostgresql(data::Conexion &c, const Pedido &p, data::ResultadoBd &r)
{
    r.ok = true;
    QStringList raras;
    for (const QString &parte : p.partes) {
        if (parte.toUcs4().size() > 2)
            continue;
        r = c.consultar(
            "SELECT s.most_common_elem_freqs[array_position("
            "CAST(CAST(s.most_common_elems AS text) AS text[]), CAST(? AS text))] "
            "AS f FROM pg_stats s WHERE s.schemaname = current_schema() AND "
            "s.tablename = ?",
            {parte, p.numero ? "ix_pacientes_noidentificacion_piezas" : "ix_pacientes_piezas"});
        if (!r.ok)
            return {};
        const QVariant f = r.vacio() ? QVariant() : r.valor(0, "f");
        if (f.isNull() || f.toDouble() <= 0.02)
            raras << parte;
    }
    return raras;
}

// SQLite sorts text by its UTF-8 bytes, an empty name first.
bool antes(const QSqlRecord &a, const QSqlRecord &b)
{
    const QVariant pa = a.value("Plegado"), pb = b.value("Plegado");
    if (pa.isNull() || pb.isNull())
        return pa.isNull() && !pb.isNull();
    const QByteArray ba = pa.toString().toUtf8(), bb = pb.toString().toUtf8();
    if (ba != bb)
        return ba < bb;
    return a.value("Nombre").toString().toUtf8() < b.value("Nombre").toString().toUtf8();
}

} // namespace

QString BusquedaPacientes::sentencia(const data::Conexion &c, const QString &texto, bool conIndice,
                                     QVariantList &valores)
{
    const Pedido p = pedido(texto);
    const QStringList consulta = terminos(p);
    if (conIndice && p.posible && !c.esSqlite())
        return sentenciaPostgresql(p, {}, valores);
    if (!conIndice || !p.posible || consulta.isEmpty()) {
        // Access compares and sorts text without regard to case; so does this
        // order, with the stored name breaking ties.
        // Only placeholders and fixed names go into the text; values are bound.
        return QStringList{"SELECT NoHistoria, Nombre FROM Pacientes WHERE",
                           funBuscarPacienteCriterio(c, texto, valores), "ORDER BY",
                           c.plegar("Nombre") + ", Nombre" + data::Sql::limite(kMaximoFilas)}
            .join(' ');
    }
    return sentenciaCandidatos(p, Fuente{"PacientesBusqueda", consulta.join(" AND ")}, 0, valores);
}

data::ResultadoBd BusquedaPacientes::buscarFilas(data::Conexion &c, const QString &texto,
                                                 bool conIndice)
{
    QVariantList valores;
    const Pedido p = pedido(texto);
    if (conIndice && !c.esSqlite() && p.posible) {
        data::ResultadoBd estadisticas;
        const QStringList raras = piezasRarasPostgresql(c, p, estadisticas);
        if (!estadisticas.ok)
            return estadisticas;
        return c.consultar(sentenciaPostgresql(p, raras, valores), valores);
    }
    if (!conIndice || !c.esSqlite() || !p.posible)
        return c.consultar(sentencia(c, texto, conIndice, valores), valores);

    // The candidates lie all over the file: mapped, each is a memory read
    // instead of a read call (the store is local anyway, its WAL needs it).
    c.consultar("PRAGMA mmap_size = 268435456");

    // Ids up to `hasta` follow the list; patients that found no place in that
    // order have higher ones.
    const qint64 hasta = data::IndicePacientes::kIdUltimoOrdenado;
    const data::ResultadoBd orden = c.consultar("SELECT MAX(Id) AS ultimo FROM PacientesPlegados");
    if (!orden.ok)
        return orden;
    const qint64 ultimo = orden.valor(0, "ultimo").toLongLong();

    data::ResultadoBd cuenta;
    const Fuente f = fuente(c, p, cuenta);
    if (!cuenta.ok)
        return cuenta;

    data::ResultadoBd r = c.consultar(sentenciaOrdenados(p, f, hasta, valores), valores);
    if (!r.ok || ultimo <= hasta)
        return r;
    valores.clear();
    const data::ResultadoBd nuevos =
        c.consultar(sentenciaCandidatos(p, f, hasta, valores), valores);
    if (!nuevos.ok)
        return nuevos;
    QVector<QSqlRecord> juntas;
    std::merge(r.filas.cbegin(), r.filas.cend(), nuevos.filas.cbegin(), nuevos.filas.cend(),
               std::back_inserter(juntas), antes);
    r.filas = juntas.mid(0, kMaximoFilas);
    return r;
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
        filas = buscarFilas(c, texto, conIndice);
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
    ui::fondoBlanco(m_marcoLista);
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

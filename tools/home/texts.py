"""The home screen's texts in the twelve languages of the main tables."""
import json
import os

LANGS = ["English", "Spanish", "Portuguese", "German", "French", "Russian", "Japanese", "Korean", "Vietnamese", "Thai",
         "Indonesian", "SimplifiedChinese"]

# key: one text per language, in LANGS order.
TEXTS = {
    "key_level": ["Level {0}", "Nivel {0}", "Nível {0}", "Level {0}", "Niveau {0}", "Уровень {0}", "レベル {0}", "레벨 {0}",
                  "Màn {0}", "ด่าน {0}", "Level {0}", "第 {0} 关"],
    "home_level_hard": ["Hard", "Difícil", "Difícil", "Schwer", "Difficile", "Сложно", "ハード", "어려움", "Khó", "ยาก",
                        "Sulit", "困难"],
    "home_level_very_hard": ["Very hard", "Muy difícil", "Muito difícil", "Sehr schwer", "Très difficile", "Очень сложно",
                             "超ハード", "매우 어려움", "Rất khó", "ยากมาก", "Sangat sulit", "极难"],
    "home_tab_shop": ["Shop", "Tienda", "Loja", "Shop", "Boutique", "Магазин", "ショップ", "상점", "Cửa hàng", "ร้านค้า", "Toko", "商店"],
    "home_tab_rooms": ["Rooms", "Salas", "Salas", "Räume", "Pièces", "Комнаты", "お部屋", "방", "Phòng", "ห้อง", "Ruangan", "房间"],
    "home_tab_ranks": ["Ranks", "Rangos", "Ranking", "Ränge", "Classement", "Рейтинг", "ランク", "순위", "Xếp hạng", "อันดับ",
                       "Peringkat", "排行"],
    "home_coming_soon": ["Coming soon", "Próximamente", "Em breve", "Demnächst", "Bientôt", "Скоро", "近日公開", "곧 출시",
                         "Sắp ra mắt", "เร็ว ๆ นี้", "Segera hadir", "敬请期待"],
    "home_rooms_button": ["Decorate", "Decorar", "Decorar", "Dekorieren", "Décorer", "Украсить", "飾る", "꾸미기", "Trang trí",
                          "ตกแต่ง", "Hias", "装饰"],
    "home_community": ["Join us", "Únete", "Junte-se", "Mitmachen", "Rejoins-nous", "Вступай", "参加", "참여", "Tham gia",
                       "เข้าร่วม", "Gabung", "加入"],
    "room_garden_name": ["Garden", "Jardín", "Jardim", "Garten", "Jardin", "Сад", "お庭", "정원", "Khu vườn", "สวน", "Taman", "花园"],
    "room_living_name": ["Living Room", "Salón", "Sala de estar", "Wohnzimmer", "Salon", "Гостиная", "リビング", "거실",
                         "Phòng khách", "ห้องนั่งเล่น", "Ruang Tamu", "客厅"],
    "room_bedroom_name": ["Bedroom", "Dormitorio", "Quarto", "Schlafzimmer", "Chambre", "Спальня", "寝室", "침실", "Phòng ngủ",
                          "ห้องนอน", "Kamar Tidur", "卧室"],
    "home_congrats_title": ["Room complete!", "¡Sala completa!", "Sala completa!", "Raum fertig!", "Pièce terminée !",
                            "Комната готова!", "お部屋完成！", "방 완성!", "Hoàn thành phòng!", "ตกแต่งเสร็จแล้ว!",
                            "Ruangan selesai!", "房间完成！"],
    "home_congrats_body": ["You decorated the whole room. A gift is waiting for you!",
                           "Has decorado toda la sala. ¡Te espera un regalo!",
                           "Você decorou a sala inteira. Um presente espera por você!",
                           "Du hast den ganzen Raum dekoriert. Ein Geschenk wartet auf dich!",
                           "Tu as décoré toute la pièce. Un cadeau t'attend !",
                           "Ты украсил всю комнату. Тебя ждёт подарок!",
                           "お部屋をすべて飾りました。プレゼントが待っています！",
                           "방 전체를 꾸몄어요. 선물이 기다리고 있어요!",
                           "Bạn đã trang trí cả căn phòng. Một món quà đang chờ bạn!",
                           "คุณตกแต่งทั้งห้องแล้ว มีของขวัญรอคุณอยู่!",
                           "Kamu sudah menghias seluruh ruangan. Hadiah menantimu!",
                           "你装饰好了整个房间，礼物在等着你！"],
    "home_congrats_button": ["Get gift", "Recibir", "Receber", "Abholen", "Récupérer", "Забрать", "受け取る", "받기", "Nhận quà",
                             "รับของขวัญ", "Ambil", "领取"],
    "home_gift_title": ["Room gift", "Regalo", "Presente", "Geschenk", "Cadeau", "Подарок", "プレゼント", "선물", "Quà tặng",
                        "ของขวัญ", "Hadiah", "礼物"],
    "home_gift_collect": ["Collect", "Cobrar", "Coletar", "Einsammeln", "Collecter", "Собрать", "集める", "받기", "Thu thập",
                          "เก็บ", "Kumpulkan", "收取"],
    "home_earn_title": ["More stars", "Más estrellas", "Mais estrelas", "Mehr Sterne", "Plus d'étoiles", "Больше звёзд",
                        "スターが足りない", "별이 부족해요", "Thêm sao", "ดาวไม่พอ", "Bintang kurang", "星星不足"],
    "home_earn_body": ["Win levels to earn stars and decorate your rooms.",
                       "Gana niveles para conseguir estrellas y decorar tus salas.",
                       "Vença fases para ganhar estrelas e decorar suas salas.",
                       "Gewinne Level, um Sterne zu verdienen und deine Räume zu dekorieren.",
                       "Gagne des niveaux pour obtenir des étoiles et décorer tes pièces.",
                       "Проходи уровни, чтобы получать звёзды и украшать комнаты.",
                       "レベルをクリアしてスターを集め、お部屋を飾ろう。",
                       "레벨을 깨고 별을 모아 방을 꾸며 보세요.",
                       "Thắng màn chơi để nhận sao và trang trí phòng.",
                       "ผ่านด่านเพื่อรับดาวและตกแต่งห้องของคุณ",
                       "Menangkan level untuk dapat bintang dan hias ruanganmu.",
                       "通关即可获得星星，用来装饰房间。"],
    "home_earn_play": ["Play", "Jugar", "Jogar", "Spielen", "Jouer", "Играть", "プレイ", "플레이", "Chơi", "เล่น", "Main", "开始"],
    "home_list_title": ["My Rooms", "Mis salas", "Minhas salas", "Meine Räume", "Mes pièces", "Мои комнаты", "マイルーム", "내 방",
                        "Phòng của tôi", "ห้องของฉัน", "Ruanganku", "我的房间"],
    "home_list_view": ["View", "Ver", "Ver", "Ansehen", "Voir", "Смотреть", "見る", "보기", "Xem", "ดู", "Lihat", "查看"],
    "home_list_locked": ["Locked", "Bloqueada", "Bloqueada", "Gesperrt", "Verrouillée", "Закрыто", "ロック中", "잠김", "Đã khóa",
                         "ล็อก", "Terkunci", "未解锁"],
    "item_fence": ["Fence", "Valla", "Cerca", "Zaun", "Clôture", "Забор", "フェンス", "울타리", "Hàng rào", "รั้ว", "Pagar", "栅栏"],
    "item_flowers": ["Flower bed", "Flores", "Canteiro", "Blumenbeet", "Massif", "Клумба", "花壇", "화단", "Bồn hoa", "แปลงดอกไม้",
                     "Bunga", "花坛"],
    "item_bench": ["Bench", "Banco", "Banco", "Bank", "Banc", "Скамейка", "ベンチ", "벤치", "Ghế dài", "ม้านั่ง", "Bangku", "长椅"],
    "item_fountain": ["Fountain", "Fuente", "Fonte", "Brunnen", "Fontaine", "Фонтан", "噴水", "분수", "Đài phun", "น้ำพุ",
                      "Air mancur", "喷泉"],
    "item_sofa": ["Sofa", "Sofá", "Sofá", "Sofa", "Canapé", "Диван", "ソファ", "소파", "Ghế sofa", "โซฟา", "Sofa", "沙发"],
    "item_lamp": ["Lamp", "Lámpara", "Luminária", "Lampe", "Lampe", "Лампа", "ランプ", "램프", "Đèn", "โคมไฟ", "Lampu", "台灯"],
    "item_table": ["Table", "Mesa", "Mesa", "Tisch", "Table", "Стол", "テーブル", "테이블", "Bàn", "โต๊ะ", "Meja", "桌子"],
    "item_rug": ["Rug", "Alfombra", "Tapete", "Teppich", "Tapis", "Ковёр", "ラグ", "러그", "Thảm", "พรม", "Karpet", "地毯"],
    "item_bed": ["Bed", "Cama", "Cama", "Bett", "Lit", "Кровать", "ベッド", "침대", "Giường", "เตียง", "Kasur", "床"],
    "item_wardrobe": ["Wardrobe", "Armario", "Guarda-roupa", "Schrank", "Armoire", "Шкаф", "クローゼット", "옷장", "Tủ quần áo",
                      "ตู้เสื้อผ้า", "Lemari", "衣柜"],
    "item_plant": ["Plant", "Planta", "Planta", "Pflanze", "Plante", "Растение", "観葉植物", "화분", "Cây cảnh", "ต้นไม้",
                   "Tanaman", "盆栽"],
    "item_window": ["Window", "Ventana", "Janela", "Fenster", "Fenêtre", "Окно", "窓", "창문", "Cửa sổ", "หน้าต่าง", "Jendela", "窗户"],
}


def write_tables(root):
    for i, lang in enumerate(LANGS):
        table = {"language": lang, "texts": {k: v[i] for k, v in sorted(TEXTS.items())}}
        path = os.path.join(root, "localization", "home", lang + ".json")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            json.dump(table, f, indent=1, ensure_ascii=False)
            f.write("\n")
